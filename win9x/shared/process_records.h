// The records that the Windows 9x kernel keeps of processes and threads. Other systems have none.
#pragma once

#include <windows.h>

namespace win9x {

// False on Windows 95, whose records are laid out differently.
bool IsWindows98Class();

// The key, chosen at boot, with which the address of a record is combined to give a process or thread id.
DWORD IdentifierKey();

// Null when the id does not lead to a record of that sort.
const BYTE* ProcessRecordFromId(DWORD processId);
const BYTE* ThreadRecordFromId(DWORD threadId);

// The process's memory context, by which drivers know it; 0 when it has no record.
DWORD ProcessObjectFromId(DWORD processId);

}  // namespace win9x
