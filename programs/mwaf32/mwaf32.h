// The application framework's registry calls, options and trace log. Other programs reach them as the exports of
// MwVerify.exe, under decorated names such as "_AFLog@20"; this library must then be beside them or on the path.
#pragma once

#include <windows.h>

namespace af {

// In HKEY_LOCAL_MACHINE.
inline constexpr char kOptionsKey[] = R"(Software\Dynalith Inc\Helpwise\AppFrameworkOcx\1.0\Options)";

enum Result : int { kDone = 0, kRegistryFailure = 7, kNoLogMutex = 10, kLogNotWritten = 11 };

// The one flag of AFLog that counts.
inline constexpr DWORD kLogToFile = 2;

}  // namespace af

// A text that is read always ends in a NUL. Data that does not fit its buffer, with that NUL, is not read at all.
extern "C" {

// Creates the key where it is missing, and sets the value.
af::Result WINAPI AFCreateKey(HKEY root, const char* subkey, const char* name, const void* data, DWORD size,
                              DWORD type);
af::Result WINAPI AFReadKey(HKEY root, const char* subkey, const char* name, void* buffer, DWORD size, DWORD type);

int WINAPI AFGetOptionInt(const char* name, int fallback);

// The number of bytes read; 0, with an empty buffer, when there are none. A null buffer gives `size`.
DWORD WINAPI AFGetOptionStr(const char* name, char* buffer, DWORD size);
DWORD WINAPI AFGetOptionBin(const char* name, void* buffer, DWORD size);

af::Result WINAPI AFSetOptionInt(const char* name, int value);
af::Result WINAPI AFSetOptionStr(const char* name, const char* text);
af::Result WINAPI AFSetOptionBin(const char* name, const void* data, DWORD size);

// Appends an entry to the file that the option ErrorTraceFile names, unless the option ErrorTraceActive is 0.
// Any number of processes may call it at once.
af::Result WINAPI AFLog(DWORD flags, const char* id, const char* source, const char* target, const char* text);
}
