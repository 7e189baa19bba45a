// The change-monitor clients, W95WATCH.DLL and NTWATCH.DLL, as the undo engine binds them by name.
//
// A client watches one process. It keeps the earlier version of every file that the process changes or deletes in the
// monitor folder, under the file's backup number written with "%05d" (numbers start at 1; the copy has the file's
// attributes and write time). When the monitoring ends it writes a difference file, unless nothing has changed.
// A rename is a deletion and a creation. The registry is left to the engine's snapshots.
#pragma once

#include <windows.h>

namespace change_monitor {

inline constexpr char kWin9xClient[] = "W95WATCH.DLL";
inline constexpr char kNtClient[] = "NTWATCH.DLL";

// The difference file that the Windows 9x client writes into the monitor folder.
inline constexpr char kWin9xLogName[] = "95Revert.Dif";

// A text file in the monitor folder with one line, fit to be shown, for each thing that could not be recorded: a path
// that is too long or outside the code page, a failed backup, a child that could not be entered. It exists only when
// there is such a thing, and is complete when the log is, also when the result is kNoChanges. Lines are appended to a
// file that is already there. The front end must tell the user of them: an undo will not put those things back.
inline constexpr char kUnrecordedName[] = "Missed.txt";

// Flags of the start functions. One of the first two is required.
inline constexpr DWORD kWatchProcess = 0x2;         // Mode 2: the process alone; over when it ends.
inline constexpr DWORD kWatchProcessTree = 0x4;     // Mode 4: its descendants too; over when the last one ends.
inline constexpr DWORD kWatchWithoutProcess = 0x8;  // Mode 8: refused, because both start functions name a process.
inline constexpr DWORD kOption10 = 0x10;            // The options are handed to the driver, which may ignore them.
inline constexpr DWORD kOption20 = 0x20;
inline constexpr DWORD kOption40 = 0x40;  // Only together with kOption10.
inline constexpr DWORD kStartSuspended = 0x800;

// Results.
inline constexpr DWORD kOk = 0;
inline constexpr DWORD kNoMemory = 4;
inline constexpr DWORD kBadArgument = 5;
inline constexpr DWORD kNotStarted = 100;
inline constexpr DWORD kLogNotWritten = 101;
inline constexpr DWORD kNoChanges = 102;
inline constexpr DWORD kAlreadyOver = 103;

// Belongs to the client. A handle whose monitoring is over is refused, never confused with a later one.
using Handle = void*;

inline constexpr DWORD kNoticeOver = 2;

struct FinalNotice {
  DWORD code;  // kNoticeOver
  Handle monitor;
  DWORD result;  // kOk, kLogNotWritten or kNoChanges
};

// Called once the log is written, on whichever thread ended the monitoring. For a short-lived process that can be
// before the start function has returned.
using Win9xCallback = void(WINAPI*)(const FinalNotice* notice, void* context);
using NtCallback = void(WINAPI*)(void* context);

// W95CLNT_StartMonitor and W95CLNT_StartMonitorByPid. A trailing backslash is removed from `monitorFolder` in place.
using Win9xStartMonitor = DWORD(WINAPI*)(const char* program, const char* arguments, const char* workingFolder,
                                         char* monitorFolder, DWORD flags, Win9xCallback callback, void* context,
                                         Handle* monitor);
using Win9xStartMonitorByPid = DWORD(WINAPI*)(DWORD processId, char* monitorFolder, DWORD flags, Win9xCallback callback,
                                              void* context, Handle* monitor);

// NTWATCH_StartMonitor and NTWATCH_StartMonitorByPid. The difference file is written to `logPath`.
using NtStartMonitor = DWORD(WINAPI*)(const char* program, const char* arguments, const char* workingFolder,
                                      const char* logPath, char* monitorFolder, DWORD flags, NtCallback callback,
                                      void* context, Handle* monitor);
using NtStartMonitorByPid = DWORD(WINAPI*)(DWORD processId, DWORD reserved, const char* logPath, char* monitorFolder,
                                           DWORD flags, NtCallback callback, void* context, Handle* monitor);

// Both clients export the remaining functions under their W95CLNT_ names.

// W95CLNT_SuspendMonitor and W95CLNT_ResumeMonitor: 1 done, 0 failed or not a live handle, kBadArgument for NULL.
using SuspendMonitor = DWORD(WINAPI*)(Handle monitor);
using ResumeMonitor = DWORD(WINAPI*)(Handle monitor);

// W95CLNT_StopMonitor: kOk, kLogNotWritten, kNoChanges, kAlreadyOver or kBadArgument. The callback is called when
// `notify` is set. The log is complete on return, also when the answer is kAlreadyOver. The Windows NT client, whose
// callback gets no result, answers kLogNotWritten also when the monitoring was over already.
using StopMonitor = DWORD(WINAPI*)(Handle monitor, BOOL notify);

// W95CLNT_IsMonitoring: 1 watched, 0 not watched, kBadArgument when there is no such running process.
using IsMonitoring = DWORD(WINAPI*)(DWORD processId);

}  // namespace change_monitor
