// The common services: which application the process runs for, its titles, folders and settings, the two stock message
// boxes, and small helpers for texts, folders and DLLs. Everything is ready as soon as the library is loaded.
// A `const char*` result belongs to the library; a `char*` that is said to be a copy is released with mw_tcsFree.
#pragma once

#include <windows.h>

#include <cstdio>

extern "C" {

// Both are the DisplayName of the host's application that "/a" names in the command line; empty without one.
const char* WINAPI mw_tcsAppName();
const char* WINAPI mw_tcsProductName();

// Captions for message boxes, which the registry may override.
const char* WINAPI mw_tcsMessageTitle();
const char* WINAPI mw_tcsQuestionTitle();
const char* WINAPI mw_tcsStopTitle();
const char* WINAPI mw_tcsInternalErrorTitle();

HICON WINAPI mw_tcsGetApplIcon();

// Each ends in a backslash. The module directory is this library's.
const char* WINAPI mw_tcsModuleDirectory();
const char* WINAPI mw_tcsWindowsDirectory();
const char* WINAPI mw_tcsSystemDirectory();

// The suite's INI file, and the application's defaults profile that stands behind it.
const char* WINAPI mw_tcsIniFileName();
const char* WINAPI mw_tcsDb0FileName();

// From the INI file, or from the defaults profile when the key is missing or empty there.
UINT WINAPI mw_tcsReadMendwellProfileInt(const char* section, const char* key, int fallback);
DWORD WINAPI mw_tcsReadMendwellProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                                             DWORD size);

// A copy of a value of any length; null when it is missing or empty. A null file is WIN.INI.
char* WINAPI mw_tcsGetIniStr(const char* section, const char* key, const char* file);

// The stock boxes. Both return FALSE, which the caller can pass on as its own failure.
BOOL WINAPI mw_tcsFailedMalloc(HWND owner);
BOOL WINAPI mw_tcsFailToWriteFile(HWND owner, const char* path);

// The buffer; or null, with the buffer emptied.
char* WINAPI mw_tcsLoadString(HWND ignored, HMODULE module, UINT id, char* buffer, int size);

// Valid until the next call; empty when there is no such string.
const char* WINAPI mw_tcsGetMessageString(HWND ignored, HMODULE module, UINT id);

void WINAPI mw_tcsFree(void* memory);

// A copy; null for null, and after the out-of-memory box.
char* WINAPI mw_tcsStrDup(HWND owner, const char* text);

// A copy of the next line, of any length, without its line feed and with blanks for tabs. Null at the end of the file,
// and after the out-of-memory box, when errno is ENOMEM.
char* WINAPI mw_tcsGetALine(HWND owner, FILE* stream);

// Ends the text at `position`, and returns what follows.
char* WINAPI mw_tcsZeroThenInc(char* position);

int WINAPI mw_tcsStrLenInBytes(const char* text);

// Any of the outputs may be null.
void WINAPI mw_tcsGetLenAndLastChar(const char* text, int* bytes, int* characters, const char** last);

// The first place where `part` stands, whatever its case; null when there is none.
char* WINAPI mw_tcsStrStrI(const char* text, const char* part);

// Removes blanks, tabs and line breaks at both ends, in place.
void WINAPI mw_tcsTrimBlanks(char* text);

// Scramble and restore in place; always TRUE. Only letters and digits change, each within its kind, so a scrambled
// text is as fit for an INI file as the plain one. This hides a text from a glance, and is no encryption.
BOOL WINAPI mw_tcsSimpleEncrypt(char* text);
BOOL WINAPI mw_tcsSimpleDecrypt(char* text);
BOOL WINAPI mw_tcsSimpleEncrypt98(char* text);
BOOL WINAPI mw_tcsSimpleDecrypt98(char* text);

// Loads a DLL from this library's folder, and looks up `function` unless that is null. A name that would lead out of
// the folder is refused.
BOOL WINAPI mw_tcsLoadProcAddr(HWND ignored, const char* library, const char* function, HMODULE* module,
                               FARPROC* address);
FARPROC WINAPI mw_tcsGetProcAddr(HWND ignored, HMODULE module, const char* alsoIgnored, const char* function);
BOOL WINAPI mw_tcsFreeLibrary(HMODULE module);

BOOL WINAPI mw_tcsIsDirectory(const char* path);
BOOL WINAPI mw_tcsFileExists(const char* path);  // a file or a folder

// Creates every missing level. A path that begins with a backslash must exist already.
BOOL WINAPI mw_tcsCreateDirectory(const char* path);

// "C:\" or "\\server\share\"; FALSE, with the buffer untouched, when the path begins with neither.
BOOL WINAPI mw_tcsGetRootDir(const char* path, char* buffer, int size);
}
