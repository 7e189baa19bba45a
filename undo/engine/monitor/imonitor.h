// dlundo's exports that watch a setup program and pack what it changed into an undo archive.
//
// Order of calls: Begin; any number of Pause and Resume; Stop; then PostProcess or CloseHandle. Abort may take the
// place of Stop. Abort, CloseHandle and the end of the post-processing end the handle; it is refused from then on.
#pragma once

#include <windows.h>

#include <cstddef>

#include "undo/engine/progress_message.h"

constexpr DWORD IMON_FLAG_NOLAUNCH = 0x2;        // the program need not exist; the client gets mode 8
constexpr DWORD IMON_FLAG_CLIENTMODE4 = 0x4;     // the client gets mode 4; wins over IMON_FLAG_NOLAUNCH
constexpr DWORD IMON_FLAG_XSUMFILES = 0x40;      // a file counts as changed only when its contents differ
constexpr DWORD IMON_FLAG_CLIENTOPT20 = 0x80;    // the client gets option 0x20
constexpr DWORD IMON_FLAG_CLIENTOPT10 = 0x200;   // the client gets option 0x10
constexpr DWORD IMON_FLAG_REGSNAPSHOT = 0x400;   // the registry is compared before and after
constexpr DWORD IMON_FLAG_INICONTENT = 0x800;    // changed INI files are recorded entry by entry
constexpr DWORD IMON_FLAG_CLIENTOPT40 = 0x1000;  // with IMON_FLAG_CLIENTOPT10: the client gets option 0x40 too
constexpr DWORD IMON_FLAG_APPEND = 0x2000;       // add to an existing archive

// Events. Parameters that are not named are 0. Events 30 and 31 arrive on the client's thread, and those of the
// post-processing on its own.
constexpr DWORD IMON_EVT_STARTED = 20;  // Windows 9x only
constexpr DWORD IMON_EVT_PAUSED = 21;
constexpr DWORD IMON_EVT_RESUMED = 22;
constexpr DWORD IMON_EVT_ABORTED = 23;
constexpr DWORD IMON_EVT_STOPPED = 25;
constexpr DWORD IMON_EVT_STOPPED_NOCHANGE = 26;
constexpr DWORD IMON_EVT_OVER = 30;  // the watched programs have ended
constexpr DWORD IMON_EVT_OVER_NOCHANGE = 31;
constexpr DWORD IMON_EVT_POSTPROCESS = 32;   // once at the start; then with p1 1 and p2 the name of each change log
constexpr DWORD IMON_EVT_CHECKPERCENT = 33;  // p1 percent, p3 the record's path; the answer 0 skips the record
constexpr DWORD IMON_EVT_CHECKDONE = 34;
constexpr DWORD IMON_EVT_WRITEHEADER = 35;  // p3 the description
constexpr DWORD IMON_EVT_ZIPPERCENT = 36;   // p1 percent, p3 the file; the answer 0 stops the packing
constexpr DWORD IMON_EVT_ARCHIVED = 37;     // p1 0; or p1 the archive engine's code and p3 the work folder, which stays
constexpr DWORD IMON_EVT_CLOSED = 38;
constexpr DWORD IMON_EVT_REGSNAP_BEGIN = 69;     // p1 1 before the monitoring, 2 after it
constexpr DWORD IMON_EVT_REGSNAP_PROGRESS = 70;  // p1 percent, p3 the key; the answer 0 cancels the snapshot
constexpr DWORD IMON_EVT_REGSNAP_END = 71;       // p1 1 or 2
constexpr DWORD IMON_EVT_UNRECORDED = 72;        // p3 says what could not be recorded, and so cannot be undone

// Results.
constexpr DWORD IMON_OK = 0;
constexpr DWORD IMON_ERR_FAILED = 1;
constexpr DWORD IMON_ERR_MEMORY = 3;
constexpr DWORD IMON_ERR_ARGUMENT = 6;
constexpr DWORD IMON_PARAMS_VALID = 9;     // from IMonitor_ValidateParams
constexpr DWORD IMON_ERR_NOT_STARTED = 9;  // from IMonitor_Begin: no client, or the first snapshot was cancelled
constexpr DWORD IMON_ERR_ARCHIVE = 12;     // appending needs a file, a new archive a folder
constexpr DWORD IMON_ERR_TEMP_FOLDER = 13;
constexpr DWORD IMON_ERR_PROGRAM = 14;
constexpr DWORD IMON_ERR_CLIENT_FIRST = 15;  // 15 to 25: the client's start failed with 2 to 8, or 100 to 103
constexpr DWORD IMON_ERR_CLIENT_OTHER = 26;

/// Empty texts get their defaults.
struct MonitorParams {
  HMODULE callerModule;  // the change-monitor client is looked for beside it
  DWORD unused1;
  char program[MAX_PATH];  // in quotes when it holds a blank
  char arguments[MAX_PATH];
  char workingFolder[MAX_PATH];
  DWORD processId;         // 0: launch the program
  char archive[MAX_PATH];  // the archive to append to, or the folder for a new one; receives the archive's path
  char description[64];
  char changeLog[256];        // of the Windows NT client
  char tempFolder[MAX_PATH];  // the work folder is made in what comes before its last backslash, and replaces it
  DWORD flags;
  DWORD callerValue;
  DWORD headerWord;  // stored as the header's callerWordA
  BYTE unused2[260];
  const char* const* registryRoots;  // as for MAKEDIF_CreateRegSnapshot
  BYTE unused3[264];
  ProgressCallback callback;  // may be null
  DWORD state;                // 0
};
static_assert(sizeof(MonitorParams) == 2180 && offsetof(MonitorParams, archive) == 792 &&
              offsetof(MonitorParams, flags) == 1632 && offsetof(MonitorParams, registryRoots) == 1904);

struct MonitorHandle;

extern "C" {

/// IMON_PARAMS_VALID or what is wrong. Creates the folders that the block names.
DWORD WINAPI IMonitor_ValidateParams(const MonitorParams* params);

/// Completes the block, and creates the empty archive and the work folder. IMonitor_Begin takes such a block as it is.
void WINAPI IMonitor_GetDefaults(MonitorParams* params);

/// Validates the block, completes a copy of it, takes the first snapshot and starts watching.
DWORD WINAPI IMonitor_Begin(MonitorParams* params, MonitorHandle** handle);

DWORD WINAPI IMonitor_Pause(MonitorHandle* handle);
DWORD WINAPI IMonitor_Resume(MonitorHandle* handle);

/// Ends the watching. The change log is complete when this returns; a second call does nothing.
DWORD WINAPI IMonitor_Stop(MonitorHandle* handle);

/// Ends the watching and the handle, without an archive.
DWORD WINAPI IMonitor_Abort(MonitorHandle* handle);

/// Starts the thread that makes the archive and ends with IMON_EVT_CLOSED. A run that recorded nothing leaves no new
/// archive and sends no IMON_EVT_ARCHIVED.
DWORD WINAPI IMonitor_PostProcess(MonitorHandle* handle);

void WINAPI IMonitor_CloseHandle(MonitorHandle* handle);

/// The client's answer for a process; 0 when no client is loaded.
DWORD WINAPI IMonitor_IsMonitoring(DWORD processId);

}  // extern "C"
