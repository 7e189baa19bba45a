// mwsyschk: two checks and a fix, in the forms of problems/model/problem_dll.h.
#pragma once

#include <windows.h>

#include "problems/model/problem.h"

extern "C" {

// One detail for each driver that C:\CONFIG.SYS loads from a fixed drive and that is not there.
int WINAPI CheckDeviceLines(HWND window, HGLOBAL* problemList, DWORD reserved);
int WINAPI RemoveDeadDeviceLines(HWND owner, DWORD, DWORD, DWORD, ProblemElem* problem);

// The first printer of WIN.INI whose driver is not in the system folder. A problem carries one driver, so the next such
// printer is found once this one is fixed or ignored.
int WINAPI CheckPrinterDrivers(HWND window, HGLOBAL* problemList, DWORD reserved);

}  // extern "C"
