// Helpers for tracing. The two texts share one buffer, so each is valid only until the next call of either.
#pragma once

#include <windows.h>

extern "C" {

// printf to the debugger output, cut to 511 characters.
void dbgprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The system's text for the calling thread's last error.
const char* WINAPI GetLastErrorString();

// "WM_PAINT", "WM_USER+0x0001" and the like.
const char* WINAPI GetWMString(UINT message);
}
