// Checks the installed MPEG drivers against a script. The library also exports getSupportFilePath32.
#pragma once

#include "diagnostics/mmcheck/mmcheck.h"

// Exported as _mwmpg32func@8. Returns MultimediaCheckFlags; the arguments are not used.
extern "C" DWORD WINAPI mwmpg32func(DWORD, DWORD);
