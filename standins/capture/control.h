// The capture: the one core behind WATCHSRV.VXD and NTWATCH.DLL.
//
// It watches without a kernel driver. WATCHHK.DLL is loaded into the watched processes (membership.h), where it
// intercepts the file calls and keeps what was there before in a shared journal (journal.h). When the monitoring ends,
// the journal is compared with the disk (outcome.h).
#pragma once

#include <windows.h>

namespace capture {

// Answers the device-control codes of "interfaces/watchsrv.h". A process object is a process id. Asking for the first
// change ends the watching. Any thread may call.
bool Control(DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize);

}  // namespace capture
