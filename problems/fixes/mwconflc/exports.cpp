// The check and the fix.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/mwutil32.h"
#include "problems/fixes/mwconflc/conflict_walk.h"
#include "problems/fixes/mwconflc/download.h"
#include "problems/fixes/mwconflc/mwconflc.h"
#include "problems/fixes/mwconflc/profile_section.h"
#include "problems/fixes/mwconflc/resource.h"
#include "problems/model/problem_dll.h"
#include "support/file.h"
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

// The file that the check looks at for a detail: the driver of a conflict, or the application that has a patch.
std::string WatchedFile(const ProblemElem& problem, const DriverProblem& detail) {
  if (problem.problemId != PROBLEM_DRIVER_CONFLICT) return std::string(mw::TextOf(detail.application));
  return detail.driver && *detail.driver ? mw::JoinPath(mw::SystemFolder(), detail.driver) : "";
}

// A detail and its file as the fix found it. The update product fetches every patch of an application at once, and
// answers for the download as a whole, so a detail counts as fixed only when its own file has changed: one download
// may bring another detail's driver too, and none for this one.
class DetailFix {
 public:
  DetailFix(const ProblemElem& problem, StringElem* item)
      : item_(item),
        detail_(dynamic_cast<DriverProblem*>(item)),
        file_(detail_ ? WatchedFile(problem, *detail_) : ""),
        before_(file_.empty() ? std::nullopt : mw::ReadWholeFile(file_)) {}

  bool IsFixed() const { return item_->fixed != 0; }

  // Marks a file that an earlier download of the fix has replaced, and answers whether it did.
  bool TakeEarlierReplacement() {
    if (!IsFixed() && IsReplaced()) item_->fixed = 1;
    return IsFixed();
  }

  // The file is what counts: a download that failed after some of its patches were installed may have replaced it.
  Download Run() {
    if (!detail_) return Download::Failed;
    const Download download = DownloadPatch(detail_->application);
    if (IsReplaced()) item_->fixed = 1;
    return download;
  }

 private:
  bool IsReplaced() const {
    const auto now = before_ ? mw::ReadWholeFile(file_) : std::nullopt;
    return now && *now != *before_;
  }

  StringElem* item_;
  DriverProblem* detail_;  // null for an item that is none
  std::string file_;
  std::optional<std::string> before_;
};

bool FixGroup(const ProblemElem& problem, const MW_List& list) {
  std::vector<DetailFix> fixes;
  for (StringElem* detail : ElementsOf<StringElem>(&list)) fixes.emplace_back(problem, detail);
  for (DetailFix& fix : fixes) {
    if (!fix.IsFixed() && !fix.TakeEarlierReplacement() && fix.Run() == Download::Cancelled) break;
  }
  return !fixes.empty() && std::ranges::all_of(fixes, &DetailFix::IsFixed);
}

bool FixItem(const ProblemElem& problem, const MW_List& list) {
  auto* detail = static_cast<StringElem*>(list.find(kPrimaryKey, problem.causer));
  if (!detail) return false;
  DetailFix fix(problem, detail);
  fix.Run();
  return fix.IsFixed();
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
        return problem->fixScope == kGroupFix ? FixGroup(*problem, *details) : FixItem(*problem, *details);
      });
  return problem->fixResult;
}

int WINAPI MwConflictPatchUndo(const char* undoString) { return UndoPatch(undoString); }
