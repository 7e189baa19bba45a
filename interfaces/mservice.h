// The service manager MSERVICE: the cancel request, the profile paths and the words of a service's command line.
#pragma once

#include <windows.h>

extern "C" {

// Ordinals 200 to 202. One flag for the process, which stays raised until it is reset. The query answers 1 or 0.
int WINAPI IsCancelRequested();
void WINAPI RequestCancel();
void WINAPI ResetCancel();

// Ordinal 4. Takes a service out of the object manager; FALSE when none has that name. `context` is not read.
BOOL WINAPI UnregisterServiceByName(DWORD context, const char* name);

// Ordinals 17 and 18. The first and the following blank-separated words of a line; NULL after the last.
// A word stays valid until the next call.
const char* WINAPI GetFirstCommandWord(const char* line);
const char* WINAPI GetNextCommandWord();

// Ordinal 24. The full path of the product profile, MENDWELL.INI in the Windows directory.
const char* WINAPI GetProductProfilePath();

// Ordinal 46. The corporate profile that "Setup"/"Corporate Profile" of the product profile names, else MWCORP.INI in
// the Windows directory. FALSE when the path does not fit. Callers pass 0 first.
BOOL WINAPI GetCorporateProfilePath(int reserved, char* buffer, int size);

}  // extern "C"
