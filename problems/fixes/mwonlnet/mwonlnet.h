// mwonlnet: the service that runs the modem, Internet and network checks.
#pragma once

#include <windows.h>

#include "interfaces/mwobjmgr.h"

inline constexpr char kOnlineNetworkService[] = "OnlineNetworkSpecialist";

// The data item in which the service hands back the handle of its problem list. The list is then the receiver's.
inline constexpr char kResponseProblemItem[] = "ResponseProblemData";

// Posted to the calling thread for a command line, with the DlActionPkg to run in lParam.
inline constexpr UINT kRunPackageMessage = WM_USER + 101;

// The kind of QueryInfo that asks for a library.
inline constexpr int kQueryComponentPath = 1;

extern "C" {

// Registers the service unless that has been done, and returns it.
DlService WINAPI RegisterService();
int WINAPI UnRegisterService(DWORD context);

// Runs the checks of the action's features, until the desktop window has the property "CHKABORT". 1 when they all ran
// and found no problem; 0 when problems are handed back, the action has no features, a step failed, the user aborted,
// or a check answered that it did not run.
int WINAPI onlinenetworkInvokeService(HWND window, DlAction action);

// For kQueryComponentPath, writes the path of the library that holds the problem into MAX_PATH bytes; 0 when none does.
// The kinds 2 and 3 answer 0, all others 1.
int WINAPI QueryInfo(int kind, DWORD reserved, char* buffer, int problemId);

// "/H check m", "/O check dc uc ib isp all" or "/N check nc dm drv perf prn sec all"; 0 for any other first letter.
// Features that are named without "check" stay selected for the next line.
int WINAPI ExecuteCommandLine(const char* commandLine);

// Each makes an action for the category "Online/Internet" or "Network": with the features of a check-up, or with those
// that the corporate profile chooses (None when it chooses none).
DlAction WINAPI ExecuteCheckupChecks(const char* category, DWORD reserved);
DlAction WINAPI CorporateCheck(const char* category, DWORD reserved1, DWORD reserved2);

}  // extern "C"
