// Looks up the calls that work on Windows NT only.
#include "standins/hooking/native_api.h"

#include "support/handle.h"
#include "support/system.h"

namespace hooking {
namespace {

constexpr char kNtdll[] = "NTDLL.DLL";
constexpr char kKernel[] = "KERNEL32.DLL";
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
constexpr size_t kFirstBufferSize = 64 * 1024;

struct LoadedApi : NativeApi {
  LoadedApi() : NativeApi() {
    Bind(queryInformationThread, kNtdll, "NtQueryInformationThread");
    Bind(queryObject, kNtdll, "NtQueryObject");
    Bind(querySystemInformation, kNtdll, "NtQuerySystemInformation");
    Bind(queryFullAttributesFile, kNtdll, "NtQueryFullAttributesFile");
    Bind(queryDirectoryFile, kNtdll, "NtQueryDirectoryFile");
    Bind(openThread, kNtdll, "NtOpenThread");
    Bind(createSection, kNtdll, "NtCreateSection");
    Bind(mapViewOfSection, kNtdll, "NtMapViewOfSection");
    Bind(unmapViewOfSection, kNtdll, "NtUnmapViewOfSection");
    Bind(createRemoteThread, kKernel, "CreateRemoteThread");
    Bind(copyFile, kKernel, "CopyFileW");
    Bind(createFile, kKernel, "CreateFileW");
    Bind(deleteFile, kKernel, "DeleteFileW");
    Bind(mapString, kKernel, "LCMapStringW");
    Bind(queryDosDevice, kKernel, "QueryDosDeviceW");
    Bind(setFileAttributes, kKernel, "SetFileAttributesW");
  }

  template <typename Function>
  void Bind(Function*& function, const char* library, const char* name) {
    function = mw::SystemCall<Function>(library, name);
    complete = complete && function != nullptr;
  }

  bool complete = true;
};

const LoadedApi& Loaded() {
  static const LoadedApi api;
  return api;
}

}  // namespace

bool HasNativeApi() { return Loaded().complete; }

const NativeApi& Native() { return Loaded(); }

void* NativeFunction(const char* name) { return mw::SystemCall<void>(kNtdll, name); }

std::string GlobalName(const std::string& name) {
  static const bool hasSessions = static_cast<bool>(mw::Handle(CreateEventA(nullptr, TRUE, FALSE, "Global\\Mendwell")));
  return hasSessions ? "Global\\" + name : name;
}

std::vector<BYTE> SystemInformation(SYSTEM_INFORMATION_CLASS kind) {
  for (std::vector<BYTE> buffer(kFirstBufferSize);; buffer.resize(buffer.size() * 2)) {
    const NTSTATUS status = Native().querySystemInformation(kind, buffer.data(), buffer.size(), nullptr);
    if (NT_SUCCESS(status)) return buffer;
    if (status != kInfoLengthMismatch) return {};
  }
}

}  // namespace hooking
