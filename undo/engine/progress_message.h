// The record through which monitoring, snapshots and the restore report to their caller.
#pragma once

#include <windows.h>

/// One event. What p1, p2 and p3 mean depends on the code; p3 is a text or null.
struct ProgressMessage {
  DWORD code;
  DWORD callerValue;
  DWORD p1;
  DWORD p2;
  const char* p3;
};
static_assert(sizeof(ProgressMessage) == 20);

/// The record is valid during the call only. Where an event can be answered, 0 means "stop" or "skip".
using ProgressCallback = DWORD(WINAPI*)(ProgressMessage* message);
