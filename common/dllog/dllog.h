// The trace log of a process: DLLOG.LOG, created empty in the current folder when the library is loaded. Another
// process that loads it there empties it again, and from then on the two write to the one file; each line goes whole to
// its end. Logging never shows a message and never stops the caller.
#pragma once

#include <windows.h>

extern "C" {

// Does nothing for INVALID_HANDLE_VALUE.
void WINAPI CloseTheFile(HANDLE file);

// Creates or empties a file; INVALID_HANDLE_VALUE when that fails.
HANDLE WINAPI OpenTheFile(const char* name);

// Appends "NUMBER > TEXT SECOND" and a line break to DLLOG.LOG, whatever handle is passed. An empty text is refused.
BOOL WINAPI StringToFile(HANDLE ignored, const char* text, const char* secondText, int number);
}
