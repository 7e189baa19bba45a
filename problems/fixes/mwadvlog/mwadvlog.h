// mwadvlog: writes a fix's action as one line, of at most 1023 characters, to the text log of fixes.
// Each answers 1 when the line is written, and 0 when that failed or a text is NULL.
#pragma once

#include <windows.h>

extern "C" {

int WINAPI LogCopyFile(DWORD reserved, const char* file, const char* targetFolder);

int WINAPI LogIniEntryChanges(DWORD reserved, const char* section, const char* entry, const char* oldValue,
                              const char* newValue, const char* iniFile);

int WINAPI LogRegistryChanges(DWORD reserved, const char* valueName, const char* rootKey, const char* subkey,
                              const char* oldValue, const char* newValue, const char* mode);

}  // extern "C"
