// mwlma32: the ignore list of the problem manager behind plain functions, and the dialog that shows it.
//
// 0 means failure or "no"; all but the three composers answer 0 when the problem manager cannot be loaded.
// Only lmaBrowse uses its window.
#pragma once

#include <windows.h>

extern "C" {

// Ordinal 1. Refuses an empty id or description, and an id that holds "=".
int WINAPI lmaAddProblem(HWND window, const char* id, const char* description);

// Ordinal 2. 0 when the id is not listed.
int WINAPI lmaRemoveProblem(HWND window, const char* id);

// Ordinal 3. Nonzero when the id is listed, so that the problem is not to be reported.
int WINAPI lmaSkipProblem(HWND window, const char* id);

// Ordinal 4. Copies the entry's description, and its two dates joined by a blank, each cut to its buffer.
// The third buffer must be given but is not written.
int WINAPI lmaLookup(HWND window, const char* id, char* description, int descriptionSize, char* dates, int datesSize,
                     char* unused, int unusedSize);

// Ordinal 8. Shows the modal dialog "Problems To Be Ignored" and returns its end code.
int WINAPI lmaBrowse(HWND owner);

// Ordinals 9 to 11. Compose the id of a system, application or reactive check (problems/model/ignore_id.h) and return
// its length. 0, with nothing written, when `size` is below the length + 3 or the id has more than 511 characters.
int WINAPI lmaWSMComposeId(HWND window, const char* part1, const char* part2, const char* part3, char* id, int size);
int WINAPI lmaAppComposeId(HWND window, const char* part1, const char* part2, const char* part3, char* id, int size);
int WINAPI lmaReactiveComposeId(HWND window, const char* part1, const char* part2, const char* part3, char* id,
                                int size);

// Ordinal 13. Stores the number of entries.
int WINAPI lmaCount(int* count);

}  // extern "C"
