// The driver locator of the problem-class library MWPCOM32.
#pragma once

#include <windows.h>

// Ordinal 13. Looks for the driver's file where Windows was installed from, and copies it into the driver target
// folder, never over a file that is there. 1 when it did; `copiedFile` then gets the file's name, for FreeStringSlot.
extern "C" int WINAPI LocateDriver(HWND owner, const char* driverName, DWORD printerValue, char** copiedFile);
