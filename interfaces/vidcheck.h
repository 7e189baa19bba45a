// vidcheck: tells whether QuickTime can play the product's videos.
#pragma once

#include <windows.h>

enum class QuickTimeState : int {
  Usable = 0,
  OutOfDate = 1,
  NotInstalled = 2,
  // Its file is there but has no version, so it is no working installation.
  Damaged = 3,
};

extern "C" QuickTimeState WINAPI QTWinstalled();
