// Lists what lies in the recycle bin. Only items as Windows 9x describes them are seen; others are left out.
#pragma once

#include <windows.h>

struct TrashSnapshot;

// Returns whether to go on. The attributes are the shell's.
using TrashCallback = BOOL(WINAPI*)(HWND owner, const char* name, DWORD size, const char* recycledPath,
                                    const char* formerFolder, DWORD attributes, LPARAM user);

enum class TrashNameMode : int { InFolder = 0, Normal = 1, Parsing = 2 };

extern "C" {

// One function under two names: there is nothing to prepare, and it answers TRUE.
BOOL WINAPI InitMwTrash();
BOOL WINAPI DeInitMwTrash();

// Null when the recycle bin cannot be read.
TrashSnapshot* WINAPI LoadTrashBin(HWND owner);
void WINAPI CleanUpTrashInfo(TrashSnapshot* snapshot);

// FALSE for a null snapshot, and when the callback has stopped. `owner` is only handed on.
BOOL WINAPI EnumTrashBinContent(HWND owner, TrashSnapshot* snapshot, TrashCallback callback, LPARAM user);

// Calls back for the items of that name, links aside, until one's recycled file is missing or has another size.
// FALSE when the recycle bin cannot be read.
BOOL WINAPI FindModuleRecyclePath(HWND owner, TrashNameMode mode, const char* name, TrashCallback callback,
                                  LPARAM user);
}
