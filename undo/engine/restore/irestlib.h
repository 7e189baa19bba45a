// dlundo's exports for undoing an archive: analyse it, let the user choose, carry the undo out, close it.
//
// One archive is open at a time in a process, and the calls take no locks. Every message goes to the request's
// callback on the calling thread; an answer of 0 to any of them cancels the run for good.
#pragma once

#include <windows.h>

#include <cstddef>

#include "undo/engine/progress_message.h"
#include "undo/engine/store/makedif.h"

// Results.
constexpr DWORD IRESTLIB_OK = 1;
constexpr DWORD IRESTLIB_ERR_TOO_LONG = 3;
constexpr DWORD IRESTLIB_ERR_FAILED = 4;
constexpr DWORD IRESTLIB_ERR_NO_ARCHIVE = 5;
constexpr DWORD IRESTLIB_NOTHING_TO_UNDO = 7;

// Results of IRESTLIB_ShowDetailsDlg.
constexpr DWORD IRESTLIB_DETAILS_ANSWERED = 0;   // with OK or Cancel
constexpr DWORD IRESTLIB_DETAILS_DISMISSED = 1;  // with the close box, or never shown
constexpr DWORD IRESTLIB_DETAILS_BAD_HANDLE = 2;

// Flags of a request.
constexpr DWORD IRESTLIB_FLAG_FILEDATABASE = 1;  // ask the uninstall product which files other programs use
// Also propose undoing what has appeared or changed since the installation. Without it that is left unselected, since
// no copy of it is kept; a caller that warns before it undoes anything risky may ask for it.
constexpr DWORD IRESTLIB_FLAG_CHANGES_SINCE = 2;
constexpr DWORD IRESTLIB_FLAG_NOCHECKBOXES = 8;  // the Details dialog only shows

// Messages. An _ITEM has the percentage in p1 and the record's path in p3, and precedes the work on that record.
constexpr DWORD IRESTLIB_MSG_CANCELLED = 24;
constexpr DWORD IRESTLIB_MSG_DBDIALOG_BEGIN = 39;  // p3: the uninstall product's folder
constexpr DWORD IRESTLIB_MSG_DBDIALOG_END = 41;
constexpr DWORD IRESTLIB_MSG_ANALYSIS_BEGIN = 45;
constexpr DWORD IRESTLIB_MSG_ANALYSIS_ITEM = 46;
constexpr DWORD IRESTLIB_MSG_ANALYSIS_END = 47;  // p1: the number of entries analysed
constexpr DWORD IRESTLIB_MSG_DIRSCAN_BEGIN = 48;
constexpr DWORD IRESTLIB_MSG_NEWENTRY = 49;  // p3: a name in an added folder that the archive does not know
constexpr DWORD IRESTLIB_MSG_KNOWNENTRY = 50;
constexpr DWORD IRESTLIB_MSG_DIRSCAN_END = 51;
constexpr DWORD IRESTLIB_MSG_KEYSCAN_BEGIN = 52;
constexpr DWORD IRESTLIB_MSG_NEWVALUE = 53;  // p3: a value in an added key that the archive does not know
constexpr DWORD IRESTLIB_MSG_KNOWNVALUE = 54;
constexpr DWORD IRESTLIB_MSG_KEYSCAN_END = 55;

/// The three messages of a pass over the records.
struct RestorePassMessages {
  DWORD begin;
  DWORD item;
  DWORD end;
};
constexpr RestorePassMessages IRESTLIB_MSG_CONSISTENCY{56, 57, 58};
constexpr RestorePassMessages IRESTLIB_MSG_FILES{59, 60, 61};
constexpr RestorePassMessages IRESTLIB_MSG_REGISTRY{62, 63, 64};
constexpr RestorePassMessages IRESTLIB_MSG_INI{65, 66, 67};
constexpr DWORD IRESTLIB_MSG_DONE = 68;

// DifAnalysis::action: what the undo of a record would do.
constexpr DWORD IRESTLIB_ACTION_NONE = 1;
constexpr DWORD IRESTLIB_ACTION_RESTORE = 2;
constexpr DWORD IRESTLIB_ACTION_DELETE = 4;
constexpr DWORD IRESTLIB_ACTION_REPLACE = 8;

// DifAnalysis::risk.
constexpr DWORD IRESTLIB_RISK_LOW = 1;
constexpr DWORD IRESTLIB_RISK_MEDIUM = 2;
constexpr DWORD IRESTLIB_RISK_HIGH = 3;

// DifAnalysis::currentState: the machine now, compared with what the installation left.
constexpr DWORD IRESTLIB_NOW_EXISTS = 4;
constexpr DWORD IRESTLIB_NOW_OLDER = 8;
constexpr DWORD IRESTLIB_NOW_NEWER = 16;
constexpr DWORD IRESTLIB_NOW_OTHER_SIZE = 32;
constexpr DWORD IRESTLIB_NOW_LINKED = 64;  // other programs use the file
constexpr DWORD IRESTLIB_NOW_FOUND = 128;  // it has appeared since
constexpr DWORD IRESTLIB_NOW_OTHER_TYPE = 0x400;

struct RestoreRequest {
  HWND parent;  // owns the database dialog
  char archivePath[MAX_PATH];
  DWORD flags;
  BYTE unused[64];
  DWORD callerValue;
  ProgressCallback callback;  // may be null
  DWORD highestRisk;          // raised to that of the recorded changes; what has appeared since does not count
};
static_assert(sizeof(RestoreRequest) == 344 && offsetof(RestoreRequest, callerValue) == 332);

/// The handle of the open archive. Callers may search `file`, which holds the analysis, and must change nothing else.
struct RestoreContext {
  HINSTANCE module;
  HMODULE languageModule;
  HMODULE databaseLibrary;  // outlives the archive
  HWND parent;
  char archivePath[MAX_PATH];
  char workFolder[MAX_PATH];
  BOOL databaseAccepted;  // outlives the archive
  DWORD flags;
  BOOL continuing;
  DifHandle file;
  ProgressMessage message;
  DWORD callerValue;
  ProgressCallback callback;
};

extern "C" {

/// Reads the archive's header record. Like every call below, it needs room for a work folder beside the archive.
BOOL WINAPI IRESTLIB_GetArchiveInfo(const char* archivePath, ArchiveHeader* header);

/// IRESTLIB_OK, IRESTLIB_ERR_TOO_LONG (over 63 characters), IRESTLIB_ERR_NO_ARCHIVE or IRESTLIB_ERR_FAILED.
DWORD WINAPI IRESTLIB_SetArchiveDescription(const char* archivePath, const char* description);

/// Compares every recorded change with the machine and proposes an undo; the machine is not changed.
/// IRESTLIB_OK, also when the callback cancelled; IRESTLIB_NOTHING_TO_UNDO; IRESTLIB_ERR_FAILED for an unusable
/// archive, another archive that is still open, or a file database that was refused. `*handle` is null unless OK.
DWORD WINAPI IRESTLIB_AnalyzeArchive(RestoreRequest* request, RestoreContext** handle);

/// Lists the records and, on OK, keeps the user's ticks as the selection.
DWORD WINAPI IRESTLIB_ShowDetailsDlg(HWND parent, RestoreContext* handle);

/// Undoes the selected records and adds to `header->counters`; always returns 0. A step is counted, as done, arranged
/// for the next start or failed, before the next message is sent. INI steps are counted only when they fail.
DWORD WINAPI IRESTLIB_Begin(RestoreContext* handle, ArchiveHeader* header);

BOOL WINAPI IRESTLIB_CloseHandle(RestoreContext* handle);

}  // extern "C"
