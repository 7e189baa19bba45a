// The patch of UnhandledExceptionFilter, and what runs in a crashing process because of it.
#pragma once

#include <windows.h>

#include <optional>

#include "interfaces/dlkernel.h"
#include "interfaces/mw_wd32.h"

namespace win9x::trap {

inline constexpr DWORD kJumpSize = 5;

// One copy for all processes. It is read without a lock; only the exports write it.
struct SharedState {
  bool trapping;
  bool patched;
  DWORD stackMarker;
  CallGate gate;
  BYTE* target;
  BYTE original[kJumpSize];
};
extern SharedState shared;

// The system's UnhandledExceptionFilter; null when it is not found.
BYTE* FindTarget();

bool Patch();
bool Unpatch();

// Nothing when there is no watcher.
std::optional<LRESULT> AskWatcher(CrashReport report);

}  // namespace win9x::trap
