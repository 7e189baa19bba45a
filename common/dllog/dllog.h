// The trace log of a process: DLLOG.LOG, created empty in the current folder when the library is loaded. Another
// process that loads it there empties it again, and from then on the two write to the one file; each line goes whole to
// its end, or, on a full disk, not at all. The writers of one log take turns, whatever name of its folder they have;
// those of another log never wait for them. Logging never shows a message and never stops the caller for long.
#pragma once

#include <windows.h>

extern "C" {

// Does nothing for INVALID_HANDLE_VALUE.
void WINAPI CloseTheFile(HANDLE file);

// Creates or empties a file; INVALID_HANDLE_VALUE when that fails.
HANDLE WINAPI OpenTheFile(const char* name);

// Appends "NUMBER > TEXT SECOND" and a line break to DLLOG.LOG, whatever handle is passed, and answers whether it did.
// An empty text is refused, and so is a line whose turn does not come within 5 s, as when another process has been
// stopped while it was writing.
BOOL WINAPI StringToFile(HANDLE ignored, const char* text, const char* secondText, int number);
}
