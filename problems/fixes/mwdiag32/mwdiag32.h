// mwdiag32: the Diagnosis window, in which the user fixes, ignores or saves one problem. The system has one at a time.
#pragma once

#include <windows.h>

#include "interfaces/mwprbmgr.h"

inline constexpr int kAppNameSize = 80;
inline constexpr int kProblemNameSize = 128;

extern "C" {

// Shows the request's problem modally, in place of all that the manager holds. 0 for NULL, when a Diagnosis window is
// open already, and when the manager refuses the problem of a request that has the agent flag.
int WINAPI ksShowDialogBox(DiagnosisRequest* request);

// 1 when a Diagnosis window is open; it is then brought up, and the user is asked to deal with it first.
int WINAPI ksDiagnosisPending();

// The buffer holds kAppNameSize bytes. 0 for NULL.
int WINAPI ksGetAppName(char* buffer);

// The owner for the requests that name none. Returns the window.
HWND WINAPI ksSetAgentWindow(HWND window);

// Copies the class name of the Diagnosis window, cut to `size` bytes. Returns the buffer.
char* WINAPI ksDiagnosisDlgClassName(char* buffer, int size);

// The value of the first pair with that name, in whatever case; NULL when there is none.
char* WINAPI ksLookupParamValue(ParamLookupTable* table, const char* name);

// Both copy the title of a problem's description resource, cut to kProblemNameSize bytes, and show an error box when
// that cannot be had. With a `value1`, the title's placeholders are filled. The library stays loaded.
int WINAPI ksGetProblemName(HMODULE module, int problemId, char* buffer, const char* value1, const char* value2);
int WINAPI RetrieveResourceString(const char* library, int problemId, char* buffer);

}  // extern "C"
