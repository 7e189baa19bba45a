// The crash watcher MW_WD32, to whose window the interceptor reports by WM_COPYDATA.
#pragma once

#include <windows.h>

inline constexpr char kWatcherProgram[] = "MW_WD32.EXE";
inline constexpr char kWatcherWindow[] = "MW_WD32";  // its class and its title
inline constexpr ULONG_PTR kCrashReportTag = 0x200312;

// The answer that asks for a rescue. Any other ends the program.
inline constexpr LRESULT kRescueThread = 1;

struct CrashReport {
  DWORD processId;
  DWORD threadId;
  DWORD exceptionCode;
  DWORD exceptionFlags;
  const void* details;  // in the sender: the context record, or the further data of a driver's notice
};
static_assert(sizeof(CrashReport) == 20);
