// The core library MWCORE32: files, paths, string resources, bitmaps, dialogs and the profile class.
#pragma once

#include <windows.h>

#include <string>

#ifdef mwcore32_EXPORTS
#define MWCORE32_CLASS __declspec(dllexport)
#else
#define MWCORE32_CLASS
#endif

// A file opened with OpenBufferedFile.
struct BufferedFile;

enum class BufferedFileMode : int { Read = 0, Write = 1 };

// The window class of the text labels that InitCoreLibrary provides. It behaves as a static text control.
inline constexpr char kLabelControlClass[] = "{A009B3C0-D982-11CF-8AE5-00A0247B0D7C}";

// The size of the buffer that ExpandPlaceholders works in.
inline constexpr int kExpandedTitleSize = 128;

extern "C" {

// Ordinal 7. The text after the last backslash, slash or colon, inside `path`.
const char* WINAPI GetFileNamePart(const char* path);

// Ordinal 8. Makes a path that is not empty end in a backslash; FALSE when `size` bytes leave no room for it.
BOOL WINAPI AddTrailingBackslash(char* path, int size);

// Ordinal 117. TRUE for a file, FALSE for a folder or nothing.
BOOL WINAPI DoesFileExist(const char* path);

// Ordinal 128. The module's folder with a trailing backslash; FALSE when it does not fit.
BOOL WINAPI GetModuleFolder(HMODULE module, char* buffer, int size);

// Ordinal 70. Opens a file for reading, or creates it empty for writing; NULL on failure. Bytes are not translated.
BufferedFile* WINAPI OpenBufferedFile(const char* path, BufferedFileMode mode, int bufferSize);

// Ordinal 72. The number of bytes read, 0 at the end, -1 on failure.
int WINAPI ReadBufferedFile(BufferedFile* file, void* buffer, int size);

// Ordinal 76. Writes the text as it stands, adding no line end; its length, or -1 on failure.
int WINAPI WriteBufferedText(BufferedFile* file, const char* text);

// Ordinal 84. Closes the file; 0, or -1 when anything written to it did not reach the disk.
int WINAPI CloseBufferedFile(BufferedFile* file);

// Ordinal 90. A copy of a string resource, or NULL when there is none. Ordinal 91 frees it.
char* WINAPI LoadResourceText(HMODULE module, UINT id);
void WINAPI FreeResourceText(char* text);

// Ordinal 93. Replaces "%0" by the problem id and "%1" and "%2" by the two texts (NULL counts as empty), in place.
// The result is cut to kExpandedTitleSize bytes.
void WINAPI ExpandPlaceholders(char* buffer, int problemId, const char* value1, const char* value2);

// Ordinal 50. Draws the bitmap at (x, y), leaving out the pixels of the key colour.
BOOL WINAPI DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, COLORREF keyColor);

// Ordinals 66 and 67. A bitmap's size in pixels; FALSE and 0 by 0 when there is no such bitmap.
BOOL WINAPI GetBitmapSize(HBITMAP bitmap, int* width, int* height);
BOOL WINAPI GetResourceBitmapSize(HINSTANCE module, UINT id, int* width, int* height);

// Ordinal 288. TRUE on a system with a double-byte character set, whose glyphs are hard to read in bold.
BOOL WINAPI IsDoubleByteSystem();

// Ordinal 403. Registers kLabelControlClass for the process. Calling it again does no harm.
BOOL WINAPI InitCoreLibrary();

// Ordinal 500. An error box with an OK button.
void WINAPI ShowErrorBox(HWND owner, const char* text, const char* caption);

// Ordinal 502. Runs a modal dialog; -1 when it could not be created. With a dialog procedure the result is that of
// EndDialog. Without one, the template names a window class of its own: the owner is disabled until that window is
// destroyed, the quit message that it posts then is consumed, and the result is that message's exit code.
int WINAPI RunModalDialog(HINSTANCE module, const char* templateName, HWND owner, DLGPROC procedure, LPARAM parameter);

// Ordinal 503. Creates a modeless dialog; NULL on failure.
HWND WINAPI CreateModelessDialog(HINSTANCE module, const char* templateName, HWND owner, DLGPROC procedure);

// Ordinal 510. Shows a string resource in a small window in the middle of the screen. Ordinal 511 removes it.
HWND WINAPI ShowStatusWindow(HWND owner, HINSTANCE module, UINT stringId);
void WINAPI CloseStatusWindow(HWND window);

}  // extern "C"

// One INI file. (<windows.h> turns GetProfileString and WriteProfileString into the names below.)
class MWCORE32_CLASS ZProfile {
 public:
  // `defaultsPath`, when not NULL, names a second file that supplies the keys which the first one lacks.
  ZProfile(const char* path, const char* defaultsPath);
  ~ZProfile();

  // Copies the value, or `fallback`, cut to `size` bytes; returns its length.
  int GetProfileStringA(const char* section, const char* key, const char* fallback, char* buffer, int size) const;
  BOOL WriteProfileStringA(const char* section, const char* key, const char* value);

 private:
  std::string path_;
  std::string defaultsPath_;
};
