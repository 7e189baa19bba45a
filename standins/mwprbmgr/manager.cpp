// The check-up, and the list of the problems that it found.
#include "standins/mwprbmgr/manager.h"

#include "interfaces/mwputl32.h"
#include "problems/model/problem_dll.h"
#include "standins/mwprbmgr/activity.h"
#include "standins/mwprbmgr/checks.h"
#include "standins/mwprbmgr/libraries.h"
#include "support/handle.h"
#include "support/system.h"

Manager& Manager::Instance() {
  static Manager* const instance = new Manager;
  return *instance;
}

CheckUpResult Manager::RunCheckUp(CheckUpListener* listener) {
  const Activity activity;
  if (!activity) return CheckUpResult::Busy;
  return mw::Guarded(CheckUpResult::ChecksFailed, [&] { return RunChecks(listener); });
}

CheckUpResult Manager::RunChecks(CheckUpListener* listener) {
  problems_->ReleaseAll();
  const std::vector<RegisteredCheck> checks = RegisteredChecks();
  int done = 0;
  const auto showStatus = [&](const char* text) {
    if (listener) listener->OnStatus(text, done, checks.size());
  };
  const StatusWindow status(showStatus);

  CheckUpResult result = checks.empty() ? CheckUpResult::NoChecks : CheckUpResult::Complete;
  for (const RegisteredCheck& check : checks) {
    if (listener && listener->IsCancelled()) return CheckUpResult::Cancelled;
    showStatus(check.name.c_str());
    HGLOBAL found = nullptr;
    const bool ran = RunCheck(check, status.Window(), &found);
    if (!Adopt(&found, LoadProblemLibrary(check.library), check.level) || !ran) {
      result = CheckUpResult::ChecksFailed;
      if (listener) listener->OnCheckFailed(check.name.c_str());
    }
    ++done;
  }
  return result;
}

int Manager::AdoptProblems(HGLOBAL* problemList, int level) {
  return problemList && mw::Guarded(false, [&] { return Adopt(problemList, nullptr, level); });
}

bool Manager::Adopt(HGLOBAL* problemList, HMODULE library, int level) {
  if (!*problemList) return true;
  MW_List* list = LockProblemList(problemList);
  if (!list) return false;
  const mw::ScopeExit freeList([&] {
    GlobalUnlock(*problemList);
    FreeProblemList(problemList);
  });

  bool allDescribed = true;
  for (ProblemElem* found : ElementsOf<ProblemElem>(list)) {
    if (!RemainsAfterIgnoring(*found)) continue;
    std::unique_ptr<Problem> problem = NewProblem();
    if (problem->Adopt(*found, list, library, level)) {
      problems_.Append<MwProblem>(problem.release());
    } else {
      allDescribed = false;
    }
  }
  return allDescribed;
}

// Takes out the ignored details that a check has let through, and tells whether anything is left to report.
bool Manager::RemainsAfterIgnoring(ProblemElem& found) {
  if (ignoreList_.Contains(IgnoreIdOf(found, nullptr).c_str())) return false;
  MW_List* items = found.GetSubProblems();
  if (!items || items->list_empty()) return true;
  for (StringElem* item : ElementsOf<StringElem>(items)) {
    if (ignoreList_.Contains(IgnoreIdOf(found, item).c_str())) delete items->extract(item);
  }
  return !items->list_empty();
}

int Manager::AreFixesBlocked() { return Activity::IsRunning(); }

int Manager::CountProblems(int* critical, int* potential, int* tips, int notFixedOnly) {
  return HandOut(critical, CountOfLevel(kLevelCritical, notFixedOnly)) &&
         HandOut(potential, CountOfLevel(kLevelPotential, notFixedOnly)) &&
         HandOut(tips, CountOfLevel(kLevelTip, notFixedOnly));
}

int Manager::CountOfLevel(int level, bool notFixedOnly) {
  int count = 0;
  for (MwProblem* problem = problems_->FirstOfLevel(level); problem; problem = problems_->NextOfLevel(level)) {
    if (!notFixedOnly || !problem->IsFixed()) ++count;
  }
  return count;
}
