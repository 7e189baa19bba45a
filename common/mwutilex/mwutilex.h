// Decimal texts, a test for files, and the quick checksum by which a known version of a file is recognised.
#pragma once

#include <windows.h>

// Room for any DWORD in decimal.
inline constexpr int kDwordTextSize = 11;

extern "C" {

// The digits after any white space, modulo 2^32. A sign is no digit.
DWORD WINAPI mwAlphaToDword(const char* text);
void WINAPI mwDwordToAlpha(DWORD value, char* buffer);

// A sum of samples from the file's start and middle, and no CRC. Zero when the file cannot be opened.
DWORD WINAPI mwGetCRC(const char* path);

// Also the size, and the time of creation in UTC; zero where they cannot be read.
DWORD WINAPI mwGetCRCEx(const char* path, DWORD* size, WORD* dosDate, WORD* dosTime);

// The path may have wildcards.
BOOL WINAPI mwFileExists(const char* path);
}
