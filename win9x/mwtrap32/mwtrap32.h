// Intercepts the exceptions that no program handles, and asks the crash watcher whether to rescue the thread: it then
// goes on in a message loop, so that the user can save. The library loads only into the shared arena.
#pragma once

#include <windows.h>

enum class TrapResult : DWORD {
  Done = 0,
  DriverNotOpened = 2,
  DriverNotClosed = 3,
  DeviceCallFailed = 4,
  NotPatched = 8,
  NotRestored = 9,
  NoCallGate = 12,
};

extern "C" {

// Opens the driver and diverts UnhandledExceptionFilter. After a stack overflow a thread goes on at the highest word of
// its stack that equals `stackMarker`; with 0, or none found, 4096 bytes below the top. A failure undoes nothing.
TrapResult WINAPI InitLib(DWORD ignored, DWORD stackMarker);
TrapResult WINAPI DeInitLib();

// Switches trapping on or off for all processes, and listens for the driver's notices in this one. Always Done.
TrapResult WINAPI EnableTrap(BOOL enabled);

// Has the driver move a hung program's thread into the message loop; its answer, or 0.
DWORD WINAPI UnlockApp32(DWORD programOrThreadId);
}
