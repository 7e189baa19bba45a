// Withdraws Mendwell from the components that it shares with other products.
#pragma once

#include <windows.h>

// Asks the background agent to quit, which takes up to eleven seconds, and removes every component that has no client
// left. A step that fails does not stop the others. The arguments are ignored, and the result is always 0.
extern "C" int WINAPI RemoveSharedFiles(DWORD, DWORD, DWORD);
