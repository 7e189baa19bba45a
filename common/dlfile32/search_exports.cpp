// The exports that search for files and tell a drive's current folder.
#include <direct.h>

#include "common/dlfile32/dlfile32.h"

namespace {

constexpr DWORD kVolumeLabel = 0x08;
constexpr DWORD kSpecial = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | kVolumeLabel | FILE_ATTRIBUTE_DIRECTORY;

// Moves on until the record holds a match that the mask allows, and completes the record.
bool SettleOnAllowed(HANDLE search, DlfxFindRecord& record) {
  while (record.data.dwFileAttributes & ~record.attributeMask & kSpecial) {
    if (!FindNextFileA(search, &record.data)) return false;
  }
  FILETIME local{};
  WORD date = 0, time = 0;
  FileTimeToLocalFileTime(&record.data.ftLastWriteTime, &local);
  FileTimeToDosDateTime(&local, &date, &time);
  record.dosDate = date;
  record.dosTime = time;
  return true;
}

}  // namespace

HANDLE WINAPI DLFX_FindFirstFile(const char* pattern, DWORD attributeMask, DlfxFindRecord* record) {
  if (!pattern || !record) return INVALID_HANDLE_VALUE;
  record->attributeMask = attributeMask;
  const HANDLE search = FindFirstFileA(pattern, &record->data);
  if (search == INVALID_HANDLE_VALUE || SettleOnAllowed(search, *record)) return search;

  const DWORD error = GetLastError();
  FindClose(search);
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

BOOL WINAPI DLFX_FindNextFile(HANDLE search, DlfxFindRecord* record) {
  return record && FindNextFileA(search, &record->data) && SettleOnAllowed(search, *record);
}

BOOL WINAPI DLFX_FindClose(HANDLE search) { return FindClose(search); }

int WINAPI DLFX_getcurdir(int drive, char* buffer) {
  return buffer && _getdcwd(drive, buffer, kDlfxFolderSize) ? 0 : -1;
}
