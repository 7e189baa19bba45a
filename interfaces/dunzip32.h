// The unzip library DUNZIP32.
#pragma once

#include <windows.h>

#include <cstddef>

inline constexpr DWORD kUnzipExtract = 8;
inline constexpr size_t kUnzipWorkAreaSize = 310;

#pragma pack(push, 2)
struct UnzipCommand {
  DWORD size = sizeof(UnzipCommand);
  DWORD function = kUnzipExtract;
  const char* zipPath = nullptr;
  char* workArea = nullptr;
  const char* members = nullptr;  // names or wildcard patterns, separated by blanks
  DWORD reserved20 = 0;
  const char* destination = nullptr;
  DWORD reserved28 = 0;
  BOOL onlyOlder = FALSE;  // only a file that is older than its member is overwritten
  BOOL always36 = TRUE;
  BOOL always40 = TRUE;
  DWORD reserved44 = 0;
  BOOL keepFolders = FALSE;
  BOOL always52 = TRUE;
  BYTE reserved56[52] = {};
  WORD overwrite = FALSE;
  BYTE reserved110[32] = {};
};
#pragma pack(pop)
static_assert(sizeof(UnzipCommand) == 142 && offsetof(UnzipCommand, keepFolders) == 48 &&
              offsetof(UnzipCommand, overwrite) == 108);

// 0 when some member matched, and every one that did was extracted or kept back by the overwrite rule. A member whose
// name cannot be a file in the destination is skipped and named in the debugger output; the others are still extracted.
extern "C" int WINAPI dunzip(UnzipCommand* command);
