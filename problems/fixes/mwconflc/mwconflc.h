// mwconflc: finds drivers that conflict with an application, and applications that have a patch, and fixes both through
// the update product. docs/formats.md describes the conflict databases.
#pragma once

#include <windows.h>

#include "problems/fixes/mwconflc/driver_problem.h"

// The file in the Windows directory that names the databases, and the one section that it and they have.
inline constexpr char kConflictListFile[] = "MwApplUi.ini";
inline constexpr char kConflictSection[] = "ConflictApps";

struct ConflictSource {
  HWND window;
  char database[MAX_PATH];
  char application[MAX_PATH];  // the file that the database's entries are matched against
};
static_assert(sizeof(ConflictSource) == 524);

extern "C" {

// The problem check (problems/model/problem_dll.h). It walks every database, also after a bad one.
int WINAPI GetConflictFromIni(HWND statusWindow, HGLOBAL* problemList, DWORD reserved);

// Walks one database: 1, or 0 at an entry without a value, or 2 when a problem could not be added.
int WINAPI CheckAppConflicts(const ConflictSource* source, MW_List* problems, DWORD reserved1, DWORD reserved2);

// The fix of both problems. It handles the thread's messages while it waits for a download, and gives up after ten
// minutes or when the service manager's cancel request is raised.
int WINAPI FixConflictDriverAppNeedsUpdate(HWND owner, DWORD, DWORD, DWORD, ProblemElem* problem);

// The result of TPUndo; 0 when no fix has loaded the update product's library in this process.
int WINAPI MwConflictPatchUndo(const char* undoString);

}  // extern "C"
