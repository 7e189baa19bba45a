// InstWatch.exe, the front end of install monitoring.
//
//   /launch="COMMAND"     runs the command; with /PID it only names the program. Quotes inside need no escaping.
//   /PID="NUMBER"         watches a process that is already running
//   /zip="FOLDER"         where the new archive goes (default: kDefaultArchiveFolder beside InstWatch.exe)
//   /continue             /zip names an archive, and the changes are added to it
//   /description="TEXT"   what the archive is listed as
//   /automonitor          does not ask whether to watch
//   /monitorchildren      watches the program's descendants too
//   /inientries           records INI files entry by entry instead of keeping their earlier version whole
//   /showprogress         shows a progress bar while the registry is read and the archive is packed
//   /showicon             shows a tray icon with pause, resume and stop
//   /REGKEY="KEY"         the setting that asked for this run; accepted and not needed
//   /SETTINGS             only lets the user choose the programs that are watched when they start
#pragma once

#include <windows.h>

namespace instwatch {

inline constexpr char kProgram[] = "instwatch.exe";
inline constexpr char kDefaultArchiveFolder[] = "Undo";

// Exit codes. What could not be recorded is printed, and written beside the archive under its name with
// kNoteExtension.
inline constexpr char kNoteExtension[] = ".txt";
inline constexpr int kExitDone = 0;    // Every change is in the archive in its folder, or the program changed nothing.
inline constexpr int kExitFailed = 1;  // No archive was written; what could not be recorded is printed all the same.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitDeclined = 3;    // The user chose not to have the program watched.
inline constexpr int kExitIncomplete = 4;  // The archive is in its folder, but lacks what could not be recorded.

// Every running InstWatch has a hidden top-level window of this class.
inline constexpr char kWindowClass[] = "Dynalith_IMonitor_NotifyWnd";

// wParam 0, lParam a process id. The answer is kProcessIsWatched when any InstWatch watches that process.
inline constexpr UINT WM_QUERY_MONITORED_PID = 0x46F;
inline constexpr LRESULT kProcessIsWatched = 111;

// The commands of the tray menu, which reach that window as WM_COMMAND.
inline constexpr int kCommandPause = 100;
inline constexpr int kCommandResume = 101;
inline constexpr int kCommandStop = 102;

}  // namespace instwatch
