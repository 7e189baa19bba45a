// Where a rescued thread lands, for the two libraries that live in the memory that all processes share.
#pragma once

#include <windows.h>

#include "support/system.h"
#include "support/window.h"

namespace win9x {

inline bool IsInSharedArena() {
  constexpr DWORD kSharedArena = 0x80000000;
  return reinterpret_cast<DWORD>(mw::ThisModule()) >= kSharedArena;
}

// Keeps the thread's windows working, so that the user can save, and ends the process when they are closed.
[[noreturn]] inline void WINAPI Land() {
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  mw::RunMessageLoop();
  ExitProcess(0);
}

}  // namespace win9x
