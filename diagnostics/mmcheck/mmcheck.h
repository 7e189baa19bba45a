// What a multimedia check answers. Its findings are also the numbered lines "CODE,TEXT" of a section of MENDWELL.INI.
#pragma once

#include <windows.h>

enum MultimediaCheckFlag : DWORD {
  kDriverInvalid = 1,
  kDriverMissing = 2,
  kRegistryValueDiffers = 4,
  kIniEntryFailed = 8,
  kOutOfDate = 64,
};

// While the desktop window has this property, the check of the driver files stops.
inline constexpr char kAbortCheckProperty[] = "CHKABORT";
