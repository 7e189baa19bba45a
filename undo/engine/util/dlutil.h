// dlundo's exports for paths, files and the shell.
//
// Texts are ANSI and are scanned by characters, not bytes. A buffer without a size holds MAX_PATH bytes; what does not
// fit is cut. Failure is reported by the result or an empty output, never by a message.
#pragma once

#include <windows.h>

/// For DLUTIL_GetUniqueFile: the counter is the extension ("autoexec.000") instead of the end of the name.
constexpr DWORD DLUTIL_UNIQUE_EXTENSION = 2;

extern "C" {

/// "C:\WIN\a.b.dll" gives "C:" (3 bytes), "WIN\", "a.b" and ".dll" (256 bytes each). Any output may be null.
void WINAPI DLUTIL_SplitPath(const char* path, char* drive, char* folder, char* name, char* extension);

/// Maps the root name, long or short, to a predefined key (null when unknown). HKCU becomes HKEY_USERS\.Default, HKCR
/// becomes HKEY_LOCAL_MACHINE\Software\Classes and HKCC becomes HKEY_LOCAL_MACHINE\Config.
void WINAPI DLUTIL_SplitRegPath(const char* path, HKEY* root, char* subkey);

/// Whether a folder (or else a file) matches `path`, which may hold wildcards.
BOOL WINAPI DLUTIL_FSEntryExists(const char* path, BOOL wantFolder);

/// Adds or removes a final backslash. An empty path is left alone.
void WINAPI DLUTIL_TrailingBackSlash(char* path, BOOL add);

/// Cuts the path after its last backslash; false when it has none.
BOOL WINAPI DLUTIL_RemoveFileFromPath(char* path);

/// The local date and time of a UTC time; false for a zero time or a buffer that is too small.
BOOL WINAPI DLUTIL_FileTimeToSZ(const FILETIME* time, char* text, int size);

/// These three tell the shell what they did.
BOOL WINAPI DLUTIL_DeleteFile(const char* path);
BOOL WINAPI DLUTIL_RemoveDirectory(const char* path);
BOOL WINAPI DLUTIL_CreateAllDirectories(const char* path);

/// The checksum of a file's contents; 0 for a folder or an unreadable file.
DWORD WINAPI DLUTIL_XSumFile(const char* path);

BOOL WINAPI DLUTIL_IsWindowsNT();

/// Reserves the first free name of prefix + "000", "001" ... "VVV" by creating an empty file. `folder` is left with
/// exactly one final backslash.
BOOL WINAPI DLUTIL_GetUniqueFile(char* folder, const char* prefix, const char* extension, char* path, DWORD flag);

/// The path of a CSIDL_ folder. `required` must not be null and is not used otherwise.
BOOL WINAPI DLUTIL_GetSpecialFolder(int folder, char* path, const void* required);

/// Loads a DLL from the shared-components folder, the folder of `module`, the current folder or the search path.
HMODULE WINAPI DLUTIL_LoadDll(HMODULE module, const char* name);

BOOL WINAPI DLUTIL_GetSharedFolder(char* path, DWORD size);
BOOL WINAPI DLUTIL_GetSharedFile(const char* name, char* path, DWORD size);

/// Adds, changes or deletes (`action` is a NIM_ value) a notification-area icon. Message, icon and tip are optional.
BOOL WINAPI DLUTIL_TaskBarIcon(HWND window, UINT id, UINT callbackMessage, HICON icon, const char* tip, DWORD action);

/// Splits a command line into its program, without quotes, and its arguments. Returns 0.
int WINAPI DLUTIL_SplitCmdLine(const char* line, char* program, int programSize, char* arguments, int argumentsSize);

/// The first word of `text`, or the quoted part when a quote comes before the first blank. Returns the length of the
/// word, or the number of characters scanned.
int WINAPI DLUTIL_GetStringBetweenQuotes(const char* text, char* out, int size);

/// The value of decimal digits, which are not checked; 0xFFFFFFFF for a null or empty text.
DWORD WINAPI DLUTIL_StrToDWORD(const char* text);

/// Centres a window over `reference` (null: its parent or owner) and keeps it inside the parent or the work area.
void WINAPI DLUTIL_CenterWindow(HWND window, HWND reference);

/// `path` is the folder selected at first, and receives the one chosen.
BOOL WINAPI DLUTIL_BrowseForFolder(HWND owner, const char* title, char* path);

/// The parts of `filter` are separated by "|"; the separators are overwritten.
BOOL WINAPI DLUTIL_BrowseForFile(HWND owner, const char* title, const char* initialFolder, char* filter, char* file,
                                 DWORD size);

/// Shows the path in a control, with "..." in place of as much of its middle as does not fit.
void WINAPI DLUTIL_FitFilePathToWindow(HWND control, const char* path);

/// Copies `text` without the first occurrence of `part`; false when there is none or the rest does not fit.
BOOL WINAPI DLUTIL_RemoveSubStr(const char* text, const char* part, char* out, int size);

/// The short path of a shortcut's target.
BOOL WINAPI DLUTIL_ResolveShortcut(const char* shortcut, char* target, int size);

}  // extern "C"
