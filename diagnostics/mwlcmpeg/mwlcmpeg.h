// Finds the MCI driver that plays MPEG files. The library also exports getSupportFilePath32.
#pragma once

#include <windows.h>

inline constexpr int kMpegDriverSize = 80;

// Exported as _locateMpegFunc32@8. Returns 1 and the driver's file name in kMpegDriverSize bytes, or 0 and an empty
// text. The first argument is not used.
extern "C" int WINAPI locateMpegFunc32(DWORD, char* driver);
