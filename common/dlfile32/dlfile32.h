// Copies of a text in another code page, the current folder of a drive, and a file search that filters by attributes.
#pragma once

#include <windows.h>

#include <cstddef>

enum class DlfxResult : int { Success = 0, NoOutput = 1, NoInput = 2, OutOfMemory = 3, NotConvertible = 4 };

struct DlfxFindRecord {
  WIN32_FIND_DATAA data;
  DWORD dosTime;  // of the last write, in local time
  DWORD dosDate;
  DWORD attributeMask;
};
static_assert(offsetof(DlfxFindRecord, dosTime) == 320 && sizeof(DlfxFindRecord) == 332);

inline constexpr int kDlfxFolderSize = 256;

extern "C" {

// The copy is null after a failure. A character that the other code page lacks is a failure, except towards OEM.
DlfxResult WINAPI DLFX_CopyAnsiToOem(char** copy, const char* text);
DlfxResult WINAPI DLFX_CopyAnsiToUnicode(wchar_t** copy, const char* text);
DlfxResult WINAPI DLFX_CopyUnicodeToAnsi(char** copy, const wchar_t* text);

// Each releases a copy of any kind.
void WINAPI DLFX_DeleteAnsiCopy(void* copy);
void WINAPI DLFX_DeleteOemCopy(void* copy);
void WINAPI DLFX_DeleteUnicodeCopy(void* copy);

// Hidden and system files, volume labels and folders are found only when the mask has their attribute.
// INVALID_HANDLE_VALUE when nothing is found.
HANDLE WINAPI DLFX_FindFirstFile(const char* pattern, DWORD attributeMask, DlfxFindRecord* record);
BOOL WINAPI DLFX_FindNextFile(HANDLE search, DlfxFindRecord* record);
BOOL WINAPI DLFX_FindClose(HANDLE search);

// The full path, into kDlfxFolderSize characters. Drive 0 is the current one, and 1 is A. Returns 0, or -1.
int WINAPI DLFX_getcurdir(int drive, char* buffer);
}
