// Tells whether the Internet can be reached, and connects. The library loads only where Tuneport is installed.
#pragma once

#include <windows.h>

extern "C" {

BOOL WINAPI AreWeConnected();

// Without a connection it offers to make one, unless the user has switched that offer off, and answers FALSE.
BOOL WINAPI IsISPConnectionAvailable(HWND owner);

// Dials; nonzero when there is a connection afterwards.
int WINAPI ConnectUsingDUN(HWND window);
}
