// Checks the installed QuickTime drivers against a script. The library also exports getSupportFilePath32.
#pragma once

#include "diagnostics/mmcheck/mmcheck.h"

// Exported as _mwqtw32func@8. Returns MultimediaCheckFlags; the arguments are not used.
extern "C" DWORD WINAPI mwqtw32func(DWORD, DWORD);
