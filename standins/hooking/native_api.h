// The calls that work on Windows NT only: those of NTDLL.DLL, and the wide ones. They are looked up at run time, so
// that a module that uses them still loads on Windows 9x.
#pragma once

#include <windows.h>

#include <winternl.h>

#include <string>
#include <vector>

namespace hooking {

using QueryAttributesCall = NTSTATUS NTAPI(OBJECT_ATTRIBUTES* name, FILE_NETWORK_OPEN_INFORMATION* information);
using QueryDirectoryCall = NTSTATUS NTAPI(HANDLE folder, HANDLE event, void* routine, void* context,
                                          IO_STATUS_BLOCK* io, void* buffer, ULONG size, FILE_INFORMATION_CLASS kind,
                                          BOOLEAN oneEntry, UNICODE_STRING* pattern, BOOLEAN restart);
using OpenThreadCall = NTSTATUS NTAPI(HANDLE* thread, ACCESS_MASK access, OBJECT_ATTRIBUTES* name, CLIENT_ID* id);
using CreateSectionCall = NTSTATUS NTAPI(HANDLE* section, ACCESS_MASK access, OBJECT_ATTRIBUTES* name,
                                         LARGE_INTEGER* size, ULONG protection, ULONG attributes, HANDLE file);
using MapViewCall = NTSTATUS NTAPI(HANDLE section, HANDLE process, void** address, ULONG_PTR zeroBits,
                                   SIZE_T commitSize, LARGE_INTEGER* offset, SIZE_T* size, ULONG inherit,
                                   ULONG allocationType, ULONG protection);
using UnmapViewCall = NTSTATUS NTAPI(HANDLE process, void* address);

struct NativeApi {
  decltype(&NtQueryInformationThread) queryInformationThread;
  decltype(&NtQueryObject) queryObject;
  decltype(&NtQuerySystemInformation) querySystemInformation;
  QueryAttributesCall* queryFullAttributesFile;
  QueryDirectoryCall* queryDirectoryFile;
  OpenThreadCall* openThread;
  CreateSectionCall* createSection;
  MapViewCall* mapViewOfSection;
  UnmapViewCall* unmapViewOfSection;

  decltype(&CreateRemoteThread) createRemoteThread;
  decltype(&CopyFileW) copyFile;
  decltype(&CreateFileW) createFile;
  decltype(&DeleteFileW) deleteFile;
  decltype(&LCMapStringW) mapString;
  decltype(&QueryDosDeviceW) queryDosDevice;
  decltype(&SetFileAttributesW) setFileAttributes;
};

// False on Windows 9x, where nothing else in this library may be used.
bool HasNativeApi();

// The first call takes the loader's lock.
const NativeApi& Native();

// The address of an export of NTDLL.DLL, or null.
void* NativeFunction(const char* name);

// The name under which a kernel object is found by services too, on systems that give those a session of their own.
std::string GlobalName(const std::string& name);

// The whole answer of NtQuerySystemInformation; empty on failure.
std::vector<BYTE> SystemInformation(SYSTEM_INFORMATION_CLASS kind);

}  // namespace hooking
