// The landing loop by itself. The library loads only into the shared arena, at 0x80000000 or above.
#pragma once

#include <windows.h>

// Handles the thread's messages until WM_QUIT, and then ends the process with 0.
extern "C" [[noreturn]] void WINAPI MessageLoop();
