// The utility library MWUTIL32: where the product lies, its settings, its look, and the text log of fixes.
// A function that fills a buffer answers FALSE and leaves it empty when there is no text or the text does not fit.
#pragma once

#include <windows.h>

#include <cstdint>

// The text log of fixes, in the Windows directory.
inline constexpr char kFixLogFileName[] = "MWFIX.LOG";

extern "C" {

// Ordinal 96. The install folder without a trailing backslash; the library's own folder when none is registered.
BOOL WINAPI GetProductDirectory(char* buffer, int size);

// Ordinal 97. "Mendwell", unless the setting "Setup"/"Product" names another edition.
BOOL WINAPI GetProductIdentifier(char* buffer, int size);

// Ordinals 98 and 99. The settings "Setup"/"Html Settings" and "Setup"/"Help Moniker", which are normally absent.
BOOL WINAPI GetHtmlSettingsPath(char* buffer, int size);
BOOL WINAPI GetHelpMonikerPath(char* buffer, int size);

// Ordinal 4. The full path of the settings file, MENDWELL.INI in the Windows directory.
const char* WINAPI GetSettingsIniPath();

// Ordinal 5. The INI file whose "Locations" section names the support folders: the settings file. Callers pass 1.
const char* WINAPI GetLocationsIniPath(int kind);

// Ordinal 11. Makes the system write out and forget its cached copy of the settings file. Callers pass 0.
void WINAPI RefreshSettings(int reserved);

// Ordinal 16. Copies a setting, or `fallback`, cut to `size` bytes; returns its length. Ordinal 17 writes one.
int WINAPI ReadSetting(const char* section, const char* key, const char* fallback, char* buffer, int size);
BOOL WINAPI WriteSetting(const char* section, const char* key, const char* value);

// Ordinal 39. A text file's bytes and a NUL; NULL when it cannot be read or holds a NUL itself. Ordinal 40 frees them.
char* WINAPI ReadWholeTextFile(const char* path);
void WINAPI FreeWholeTextFile(char* text);

// Ordinal 41. TRUE for an existing file or folder.
BOOL WINAPI PathExists(const char* path);

// Ordinal 42. The free bytes of the drive with that root folder; 0 when they cannot be read.
uint64_t WINAPI GetDriveFreeSpace(const char* root);

// Ordinal 50. The folder into which a driver is copied, without a trailing backslash.
BOOL WINAPI GetDriverTargetFolder(char* buffer, int size);

// Ordinal 55. The product's icon, which the caller does not destroy. Callers pass NULL.
HICON WINAPI GetProductIcon(const char* reserved);

// Ordinal 56. The font of lists, which the caller does not delete. Callers pass 1.
HFONT WINAPI GetListFont(int kind);

// Ordinal 86. Where `wanted` first occurs in `text`, without regard to case; NULL when it does not.
const char* WINAPI FindTextIgnoringCase(const char* text, const char* wanted);

// Ordinal 91. Appends one line to the text log of fixes; FALSE when it could not be written.
BOOL WINAPI WriteFixLogLine(const char* line);

// Ordinal 92. Appends `count` texts, a line each. The four leading values are not recorded.
BOOL WINAPIV WriteFixLogTexts(DWORD context, DWORD reserved1, DWORD reserved2, DWORD reserved3, int count, ...);

// Ordinal 109. Paints the status window, which gets no chance to while a check keeps its thread busy.
void WINAPI PrepareStatusWindow(HWND window);

}  // extern "C"
