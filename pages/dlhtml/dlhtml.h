// Writes the HTML pages of the framework, with layout values from the settings INI file. Texts are written as they are
// given. Each function answers 0 when an argument is missing or the write fails; NULL and INVALID_HANDLE_VALUE both
// mean "no file". One page is written at a time, because the current section of the settings is process-wide.
#pragma once

#include <windows.h>

extern "C" {

// Makes `section` ("OBJECT" when NULL) the current one, creates or empties the file, and writes the head and the BODY
// tag. INVALID_HANDLE_VALUE when any of that fails.
HANDLE __cdecl OpenHTMFile(const char* fileName, const char* section);

// Ends the page and closes the file, also when the write fails.
BOOL __cdecl CloseHTMFile(HANDLE file);

BOOL __cdecl StringToHTMFile(HANDLE file, const char* text);

// A paragraph that links to Advisor.htm.
BOOL __cdecl HREFStringToHTMFile(HANDLE file, const char* text);

// The OBJECT tag. A width or height of 0 is taken from the settings.
int __cdecl BuildObjectHTML(HANDLE file, int width, int height);

// The object's PARAM tags; `value` is the name of the page's DLL. A NULL bitmap is taken from the settings.
int __cdecl BuildParamHTML(HANDLE file, const char* value, const char* unused, const char* bitmap);

// A button's PARAM tag. A command id of 0 is written as 200.
int __cdecl AddButtonWithGIF(HANDLE file, const char* name, int x, int y, int commandId, const char* image,
                             const char* command, int background);

// The button's command comes from the name of a bitmap: the settings' with a text, else `bitmap`. A counter, which may
// be NULL, is appended to that command and then incremented.
int __cdecl AddButtonWithText(HANDLE file, const char* name, const char* text, int x, int y, int commandId,
                              const char* bitmap, int* counter, int autoCheck);
int __cdecl AddButtonWithTextEx(HANDLE file, const char* name, const char* text, int x, int y, int width, int height,
                                int commandId, const char* bitmap, int* counter);
}
