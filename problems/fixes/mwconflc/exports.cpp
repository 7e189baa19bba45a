// The check and the fix.
#include <algorithm>

#include "interfaces/mwutil32.h"
#include "problems/fixes/mwconflc/conflict_walk.h"
#include "problems/fixes/mwconflc/download.h"
#include "problems/fixes/mwconflc/mwconflc.h"
#include "problems/fixes/mwconflc/profile_section.h"
#include "problems/fixes/mwconflc/resource.h"
#include "problems/model/problem_dll.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

using namespace conflicts;

namespace {

int WalkAllDatabases(HWND window, MW_List& problems) {
  const std::string list = mw::JoinPath(mw::WindowsFolder(), kConflictListFile);
  int firstFailure = kCheckRan;
  for (const auto& [database, application] : ReadSection(list, kConflictSection)) {
    const int result = ConflictWalk(window, application, problems).Run(database);
    if (firstFailure == kCheckRan) firstFailure = result;
  }
  return firstFailure;
}

Download FixDetail(DriverProblem* detail) {
  if (!detail) return Download::Failed;
  const Download download = DownloadPatch(detail->application);
  detail->fixed = download == Download::Done;
  return download;
}

bool FixGroup(const MW_List& list) {
  const auto details = ElementsOf<StringElem>(&list);
  for (StringElem* detail : details) {
    if (!detail->fixed && FixDetail(dynamic_cast<DriverProblem*>(detail)) == Download::Cancelled) break;
  }
  return !details.empty() && std::ranges::all_of(details, &StringElem::fixed);
}

bool FixItem(const MW_List& list, const char* causer) {
  return FixDetail(dynamic_cast<DriverProblem*>(list.find(kPrimaryKey, causer))) == Download::Done;
}

}  // namespace

int WINAPI GetConflictFromIni(HWND statusWindow, HGLOBAL* problemList, DWORD) {
  MW_List* problems = LockProblemList(problemList);
  if (!problems) return kCheckHasNoList;
  PrepareStatusWindow(statusWindow);
  SendStatusString(statusWindow, mw::ThisModule(), IDS_CHECKING);
  const int result = mw::Guarded(kCheckHasNoList, [&] { return WalkAllDatabases(statusWindow, *problems); });
  return FinishCheck(problemList, *problems, result);
}

int WINAPI CheckAppConflicts(const ConflictSource* source, MW_List* problems, DWORD, DWORD) {
  if (!source || !problems) return kCheckHasNoList;
  return mw::Guarded(kCheckHasNoList, [&] {
    ConflictWalk walk(source->window, std::string(mw::FieldText(source->application)), *problems);
    return walk.Run(std::string(mw::FieldText(source->database)));
  });
}

int WINAPI FixConflictDriverAppNeedsUpdate(HWND, DWORD, DWORD, DWORD, ProblemElem* problem) {
  if (!problem) return 0;
  const MW_List* details = problem->GetSubProblems();
  problem->fixResult =
      details && mw::Guarded(false, [&] {
        return problem->fixScope == kGroupFix ? FixGroup(*details) : FixItem(*details, problem->causer);
      });
  return problem->fixResult;
}

int WINAPI MwConflictPatchUndo(const char* undoString) { return UndoPatch(undoString); }
