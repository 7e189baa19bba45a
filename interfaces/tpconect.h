// The connection library tpconect of the update product Tuneport. It is loaded by name from that product's folder,
// where the program TPConn32 lies too, which connects with a window of its own.
#pragma once

#include <windows.h>

extern "C" {

// Exported as _intInit@12. Nonzero when a connection is there.
int WINAPI intInit(HWND owner, DWORD reserved1, DWORD reserved2);

// Exported as _intConnect@8. Dials when `dial` is set and there is no connection; nonzero when there is one afterwards.
int WINAPI intConnect(BOOL dial, DWORD reserved);
}
