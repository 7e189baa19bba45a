// The problem manager MWPRBMGR: it runs the checks, holds the diagnosed problems, runs their fixes, and keeps the log
// of fixes and the ignore list, both of which outlive the process.
//
// A check-up, from start to end:
//
//   RegisterProblemCheck("Conflicts", "mwconflc", "GetConflictFromIni", kLevelCritical);  // once, by the setup
//   MwProblemMgr* manager = CreateProblemMgr();
//   if (manager->RunCheckUp(&listener) == CheckUpResult::Complete) manager->GetProblemList(&problems);
//
// For all objects here: the order of the slots is fixed; yes and success are exactly 1, no and failure 0; no exception
// comes out; there is one calling thread. Strings, lists and objects that are handed out stay their giver's: callers
// never change or release them. Release is for the list that holds the object.
#pragma once

#include <windows.h>

#include "problems/model/mwlists/mwlists.h"
#include "problems/model/problem.h"

class MwProblem;

// What a caller hands to the Diagnosis window, which passes it on to MwProblem::InitFromRequest.
struct DiagnosisRequest {
  HWND owner;
  HMODULE choiceModule;
  UINT choiceSectionStringId;
  char choiceSection[56];
  HMODULE problemLibrary;  // holds the problem's description; NULL: whichever loaded library does
  MW_List* problemList;    // the list that holds `problem`; NULL when it is in none
  int severity;            // for a problem that has no level of its own; kLevelUnset counts as critical
  ProblemElem* problem;    // the manager takes it out of its list and over, if InitFromRequest succeeds
  HICON icon;
  int result;  // the manager sets it to 1 when it refuses the problem
  DWORD reserved[3];
  int agentFlag;
};

// One detail item of a problem. It lives as long as its problem.
class MwProblemDetail {
 public:
  virtual void Release() = 0;
  virtual void Reserved1() {}
  virtual int GetDescription(char** text) = 0;
  // Whether the problem has such a solution for a single item, no matter whether this one is fixed or ignored.
  virtual int IsAutoFixable() = 0;
  virtual int IsFixable() = 0;
  virtual int IsFixed() = 0;
  virtual void Reserved6() {}
  // 1 puts the detail on the ignore list, 0 takes it off.
  virtual int Ignore(int ignore) = 0;
  // Also when its whole problem is ignored.
  virtual int IsIgnored() = 0;

 protected:
  ~MwProblemDetail() = default;
};

// It lives as long as its problem.
class MwSolution {
 public:
  virtual void Release() = 0;
  // 1, 2, 3 ... within the problem.
  virtual int GetId(int* id) = 0;
  // The id of the cause that the solution stands under.
  virtual int GetCauseId(int* id) = 0;
  virtual void Reserved3() {}
  // Lines are separated by line feeds.
  virtual int GetText(char** text) = 0;
  virtual void Reserved5() {}
  // As MwProblem::Fix, with this solution. `problem` is the solution's own. 0 when the solution has no fix, or
  // `automatic` is set and AutoFix may not run it.
  virtual int Fix(HWND owner, MwProblem* problem, MwProblemDetail* detail, int reserved1, int automatic, int reserved2,
                  int* restartNeeded, int* second) = 0;
  virtual void Reserved7() {}
  // 0 for mere advice.
  virtual int HasFix() = 0;
  virtual void Reserved9() {}
  // AutoFix is allowed when either answers 1.
  virtual int CanAutoFixGroup() = 0;
  virtual int CanAutoFixItem() = 0;

 protected:
  ~MwSolution() = default;
};

// It lives as long as its problem.
class MwProblemCause {
 public:
  virtual void Release() = 0;
  virtual int GetId(int* id) = 0;
  virtual int GetText(char** text) = 0;
  virtual void Reserved3() {}
  // Whether the cause's conditions hold for the problem, or for the detail, that is being shown.
  virtual int IsShown() = 0;
  virtual int HasSolution(int solutionId) = 0;
  // A list of MwSolution.
  virtual int GetSolutions(MwItemList** solutions) = 0;

 protected:
  ~MwProblemCause() = default;
};

// It lives until the manager's problem list releases it: at the next check-up or the next Diagnosis window.
class MwProblem {
 public:
  // Destroys the problem; a fix of it that is running ends first.
  virtual void Release() = 0;
  virtual int GetId(int* id) = 0;
  virtual void Reserved2() {}
  // Once, on a problem of CreateMwProblem. Stores the problem's id through `id`, which may be NULL. 0 when the request
  // has no problem or its description cannot be read. The request is not used after the call.
  virtual int InitFromRequest(DiagnosisRequest* request, int* id) = 0;
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  // Slot 6. Runs the automatic solutions, until one succeeds, on the detail or (NULL) on the whole problem, and logs
  // what they changed. 1 when that is fixed now or was before. 0 when it is ignored or fixes are blocked. Details that
  // are ignored are left alone. The two out words may be NULL; the second receives 0.
  virtual int Fix(HWND owner, MwProblemDetail* detail, int reserved1, int reserved2, int* restartNeeded,
                  int* second) = 0;
  virtual void Reserved7() {}
  // Slot 8. 1 puts the problem on the ignore list, 0 takes it off.
  virtual int Ignore(int ignore) = 0;
  // Whether there is such a solution, no matter whether the problem is fixed or ignored.
  virtual int IsAutoFixable() = 0;
  virtual int IsFixable() = 0;
  virtual int IsIgnored() = 0;
  // Also when each detail is fixed or ignored and at least one is fixed. An undo makes it 0 again.
  virtual int IsFixed() = 0;
  virtual void Reserved13() {}
  virtual void Reserved14() {}
  // Slot 15.
  virtual int GetDescription(char** text) = 0;
  virtual void Reserved16() {}
  // Slot 17. Succeeds with NULL for a problem that has no title, as most have not.
  virtual int GetTitle(char** text) = 0;
  virtual void Reserved18() {}
  virtual void Reserved19() {}
  // Slot 20. The level is an MwProblemSeverityLevel.
  virtual int IsOfLevel(int level) = 0;
  virtual void Reserved21() {}
  virtual void Reserved22() {}
  // Slots 23, 24 and 26 say what a list of solutions shows, which decides MwProblemCause::IsShown: the whole problem
  // (ShowAsGroup(1), as at first) or one of its details (ShowAsItem(1), then ShowDetail).
  virtual int ShowAsGroup(int on) = 0;
  virtual int ShowAsItem(int on) = 0;
  virtual void Reserved25() {}
  virtual int ShowDetail(MwProblemDetail* detail) = 0;
  // Slots 27 and 28. A list of MwProblemDetail, which may be empty, and one of MwProblemCause.
  virtual int GetDetails(MwItemList** details) = 0;
  virtual int GetCauses(MwItemList** causes) = 0;

 protected:
  ~MwProblem() = default;
};

// The objects of the log and of the ignore list stay valid until the process ends, also after their removal.

class MwFixOperation {
 public:
  virtual void Release() = 0;
  virtual void Reserved1() {}
  virtual void Reserved2() {}
  virtual void Reserved3() {}
  virtual int GetText(char** text) = 0;

 protected:
  ~MwFixOperation() = default;
};

// The fix of one detail item. Undo and Redo behave as those of MwLogEntry.
class MwLogDetail {
 public:
  virtual void Release() = 0;
  virtual int GetText(char** text) = 0;
  virtual int Undo(HWND owner) = 0;
  virtual int Redo(HWND owner) = 0;
  virtual int CanUndo() = 0;
  virtual int CanRedo() = 0;
  // A list of MwFixOperation.
  virtual int GetOperations(MwItemList** operations) = 0;

 protected:
  ~MwLogDetail() = default;
};

// The fix of one problem. A fix of the whole problem has operations and no details; fixes of single detail items
// gather under one entry as its details.
class MwLogEntry {
 public:
  virtual void Release() = 0;
  // The id of the problem that was fixed.
  virtual int GetId(int* id) = 0;
  virtual int GetText(char** text) = 0;
  virtual int GetDate(char** text) = 0;
  virtual int GetTime(char** text) = 0;
  // Put the files back, byte for byte, as they were before or after the fix. In a file that has changed since, the
  // logged line operations are carried out instead, if their lines are still there. Otherwise 0, and no file changes.
  virtual int Undo(HWND owner) = 0;
  virtual int Redo(HWND owner) = 0;
  // Whether the fix is in place, or undone. The files are not looked at.
  virtual int CanUndo() = 0;
  virtual int CanRedo() = 0;
  // 0 for a fix that logged no change of a file, or one that the manager cannot reverse.
  virtual int BelongsInUndoList() = 0;
  virtual int HasUndoableDetails() = 0;
  // A list of MwLogDetail and one of MwFixOperation; either may be empty.
  virtual int GetDetails(MwItemList** details) = 0;
  virtual int GetOperations(MwItemList** operations) = 0;

 protected:
  ~MwLogEntry() = default;
};

class MwProblemLog {
 public:
  virtual void Reserved0() {}
  virtual void Reserved1() {}
  virtual void Reserved2() {}
  virtual void Reserved3() {}
  virtual void Reserved4() {}
  // A list of MwLogEntry, the oldest first. It is always the same list: each call brings it up to date with the disk,
  // and fixes and removals in this process show in it at once.
  virtual int GetEntries(MwItemList** entries) = 0;
  // Forgets the entry for good; the files stay as they are.
  virtual int RemoveEntry(MwLogEntry* entry) = 0;

 protected:
  ~MwProblemLog() = default;
};

class MwIgnoreEntry {
 public:
  virtual void Release() = 0;
  virtual void Reserved1() {}
  virtual void Reserved2() {}
  virtual void Reserved3() {}
  virtual int GetId(char** id) = 0;
  virtual int GetDescription(char** text) = 0;
  // The time, a blank and the short date.
  virtual int GetDisabledDate(char** text) = 0;
  // "Never": a problem stays ignored until it is reactivated.
  virtual int GetExpirationDate(char** text) = 0;

 protected:
  ~MwIgnoreEntry() = default;
};

// Ids are compared exactly. A change answers 1 only when it is on disk.
class MwIgnoreList {
 public:
  virtual void Reserved0() {}
  // An id that is listed already keeps its entry, and the answer is 1.
  virtual int Add(const char* id, const char* description) = 0;
  virtual int Remove(MwIgnoreEntry* entry) = 0;
  virtual int Find(const char* id, MwIgnoreEntry** entry) = 0;
  virtual int Contains(const char* id) = 0;
  // A list of MwIgnoreEntry, the oldest first. It is always the same list, and each call brings it up to date.
  virtual int GetEntries(MwItemList** entries) = 0;

 protected:
  ~MwIgnoreList() = default;
};

// Follows a check-up. Its members are called on the caller's thread and may pump messages.
class CheckUpListener {
 public:
  // A check has started, and `text` is its name, or it has sent a status text; `checksDone` of `checkCount` checks lie
  // before it.
  virtual void OnStatus(const char* text, int checksDone, int checkCount) = 0;
  // The check of that name could not be loaded, stopped on bad data, or found a problem that has no description.
  virtual void OnCheckFailed(const char* name) = 0;
  // Asked before each check.
  virtual bool IsCancelled() = 0;

 protected:
  ~CheckUpListener() = default;
};

// What was found up to a cancel, or in spite of a failed check, is in the problem list.
enum class CheckUpResult : int { Complete, Cancelled, ChecksFailed, NoChecks, Busy };

class MwProblemMgr {
 public:
  virtual void Reserved0() {}
  // Releases the problems of the list, then runs the registered checks in the order of their names and adds what
  // they find. The listener may be NULL.
  virtual CheckUpResult RunCheckUp(CheckUpListener* listener) = 0;
  // Adds the problems of a list that a caller had filled by a check or a service, frees it and clears the slot.
  // `level` serves the problems that have none. 0 when one was dropped because no loaded library describes it.
  virtual int AdoptProblems(HGLOBAL* problemList, int level) = 0;
  virtual void Reserved3() {}
  virtual void Reserved4() {}
  // Slot 5. 1 while a check-up, a fix, an undo or a redo is running; no other can start then.
  virtual int AreFixesBlocked() = 0;
  virtual void Reserved6() {}
  virtual void Reserved7() {}
  // Slot 8. The problems of each level, or those not yet fixed. Moves the position of the problem list.
  virtual int CountProblems(int* critical, int* potential, int* tips, int notFixedOnly) = 0;
  virtual void Reserved9() {}
  // Slots 10, 11 and 14. Each is the same object for the life of the process.
  virtual int GetProblemLog(MwProblemLog** log) = 0;
  virtual int GetIgnoreList(MwIgnoreList** list) = 0;
  virtual void Reserved12() {}
  virtual void Reserved13() {}
  virtual int GetProblemList(MwProblemList** list) = 0;

 protected:
  ~MwProblemMgr() = default;
};

extern "C" {

// The one manager of the process; NULL when memory is short.
MwProblemMgr* WINAPI CreateProblemMgr();

// An empty problem for InitFromRequest. The caller adds it to the manager's problem list or releases it.
MwProblem* WINAPI CreateMwProblem();

// Makes a ProblemCheckEntry (problems/model/problem_dll.h) part of every check-up on this machine, in place of a check
// of the same name. `library` is a base name, looked for beside the manager first, or a full path. `level` serves the
// problems that have none of their own. It is kept as the values "Library", "Entry" and "Level" of the key
// HKEY_LOCAL_MACHINE\Software\Dynalith Inc\Mendwell\Checks\<name>.
BOOL WINAPI RegisterProblemCheck(const char* name, const char* library, const char* entry, int level);
BOOL WINAPI UnregisterProblemCheck(const char* name);

// The problem whose fix the manager is running, or NULL. Through it a library that is handed no ProblemElem, such as
// the patch library, logs kOpFileChanged before it changes a file on a fix's behalf.
ProblemElem* WINAPI GetProblemBeingFixed();
void WINAPI SetProblemBeingFixed(ProblemElem* problem);

}  // extern "C"
