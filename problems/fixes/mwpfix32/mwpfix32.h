// mwpfix32: the fixes and conditions of the printer problems, in the forms of problems/model/problem_dll.h.
#pragma once

#include <windows.h>

#include "problems/model/problem.h"

// The index of the one common string: the folder into which a driver is copied.
inline constexpr int kDriverTargetString = 1001;

extern "C" {

// Copies the driver that the problem's first parameter names, logs that, and stores the result in the problem.
// A problem without that parameter gets an error box instead, and is not touched.
int WINAPI LocateAndCopyTheDriver(HWND owner, DWORD, DWORD, DWORD, ProblemElem* problem);

// Does nothing, and answers 0.
int WINAPI RunWindowsSetupProgram(HWND owner, DWORD, DWORD, DWORD, ProblemElem* problem);

int WINAPI is_group_fix(HWND owner, DWORD, DWORD, DWORD, ProblemElem* problem);
int WINAPI is_item_fix(HWND owner, DWORD, DWORD, DWORD, ProblemElem* problem);

// Always 1 and always 0: these tell the 32-bit systems from Windows 3.1.
int WINAPI Windows95IsRunning(HWND owner, DWORD, DWORD, DWORD, ProblemElem* problem);
int WINAPI Windows95IsNotRunning(HWND owner, DWORD, DWORD, DWORD, ProblemElem* problem);

// Clears the problem's common string, fills it again if the index is known, and returns it.
char* WINAPI ReturnCommonResStrForIndex(ProblemElem* problem, int index);

}  // extern "C"
