// WATCHSRV.VXD, the change-monitor driver of w95watch: the capture as a library for "support/driver.h".
//
// WATCHHK.DLL takes the place of the base driver DYNAKRN: without it, the driver answers that its base is not loaded.
#include "standins/capture/control.h"
#include "support/driver.h"

extern "C" BOOL WINAPI WatchsrvControl(HANDLE, DWORD code, void* input, DWORD inputSize, void* output, DWORD outputSize,
                                       DWORD* returned, OVERLAPPED*) {
  const bool done = capture::Control(code, input, inputSize, output, outputSize);
  *returned = done ? outputSize : 0;
  return done;
}
