// Brings processes under a journal's watch, by loading WATCHHK.DLL into them.
//
// The monitor does this for the process that it is given; the watched processes do it for their own children. A process
// that cannot be entered becomes a member all the same, so that the user is told of it.
#pragma once

#include <windows.h>

#include "standins/capture/journal.h"
#include "standins/hooking/process_list.h"

namespace capture {

// Whether the hook DLL lies beside this module, and can work on this system.
bool CanEnterProcesses();

// Whether any monitor on this machine watches the process.
bool IsWatched(DWORD processId);

// Enters a running or suspended process and, if the journal follows children, the descendants that it already has.
// False when the process itself could not be entered. Nothing is done for a process that is a member already.
bool EnterProcessTree(Journal& journal, const hooking::ProcessInfo& process, bool guest);

// Arranges for a child of the current process to be entered as soon as `firstThread` is resumed.
void EnterNewChild(Journal& journal, const hooking::ProcessInfo& child, HANDLE firstThread);

// Has a member save the files that it holds open for writing, which it may have opened during a pause.
void EnterAgain(Journal& journal, Member& member);

// Whether the current process is a guest of the journal.
bool IsGuest(Journal& journal);

// Monitor only.
bool HasEnded(Member& member);

// Monitor only. Whether the member runs a program that the setup has installed, and waits for the user: the program
// that a setup starts at its end, and not a part of the setup that it has unpacked and left to go on alone.
bool IsLaunchedProgram(Member& member);

}  // namespace capture
