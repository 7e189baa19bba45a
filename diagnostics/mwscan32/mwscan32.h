// Walks the shell's namespace for shortcuts, drivers or files. A cancel request of the service manager ends a scan.
#pragma once

#include <windows.h>

// One kind of item that a scan is after.
struct ScanNode {
  char text[256];  // "SHORTCUTS", "DRIVER", ".*" or an extension with its dot, in upper case
  int count;       // the number of its next line in the INI file
  ScanNode* next;
};
static_assert(sizeof(ScanNode) == 264);

// Valid during the callback.
struct ScanHit {
  const char* iniName;
  const ScanNode* list;
  BOOL inStartMenuWalk;  // which takes in the desktop
  const char* path;      // in upper case
  const char* target;    // of a shortcut, in short form; else null
  const char* name;      // of a shortcut, without ".LNK"; else null
};
static_assert(sizeof(ScanHit) == 24);

using ScanCallback = int(WINAPI*)(const ScanHit* hit, void* context);

enum ScanFlag : DWORD {
  kScanCallsBack = 0x01,
  // Each node's section of the INI file in the product's folder (mwscan32.ini for a null name) is replaced by the lines
  // "NUMBER=WALK PATH TARGET NAME", with "*" for what is missing. The file is on disk when the call returns.
  kScanWritesFile = 0x10,
};

enum class ScanResult : int { Done = 0, NoAllocator = 1, NoFolder = 2, NotWritten = 3 };

extern "C" {

// The shortcuts to programs on the desktop and in the Start Menu.
ScanResult WINAPI scanApplication(const char* iniName, ScanCallback callback, void* context, DWORD flags,
                                  DWORD reserved);

// All shortcuts on the fixed drives, after those above when `withStartMenu` is set.
ScanResult WINAPI scanShortCut(const char* iniName, BOOL withStartMenu, ScanCallback callback, void* context,
                               DWORD flags, DWORD reserved);

// The .DRV and .VXD files on the fixed drives.
ScanResult WINAPI scanDriver(const char* iniName, ScanCallback callback, void* context, DWORD flags, DWORD reserved);

// The files on the fixed drives with one of the extensions in a list such as ".txt|.h". ".*" calls back for every file.
ScanResult WINAPI scanFile(const char* extensions, const char* iniName, ScanCallback callback, void* context,
                           DWORD flags, DWORD reserved);
}
