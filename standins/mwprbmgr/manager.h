// The one problem manager of the process.
#pragma once

#include <memory>

#include "interfaces/mwprbmgr.h"
#include "standins/mwprbmgr/fix_log.h"
#include "standins/mwprbmgr/handing_out.h"
#include "standins/mwprbmgr/ignore_list.h"
#include "standins/mwprbmgr/problem.h"

class Manager final : public MwProblemMgr {
 public:
  // Never destroyed: at the end of the process the libraries that made its objects may be gone already.
  static Manager& Instance();

  CheckUpResult RunCheckUp(CheckUpListener* listener) override;
  int AdoptProblems(HGLOBAL* problemList, int level) override;
  int AreFixesBlocked() override;
  int CountProblems(int* critical, int* potential, int* tips, int notFixedOnly) override;
  int GetProblemLog(MwProblemLog** log) override { return HandOut(log, &log_); }
  int GetIgnoreList(MwIgnoreList** list) override { return HandOut(list, &ignoreList_); }
  int GetProblemList(MwProblemList** list) override { return HandOut(list, problems_.Get()); }

  std::unique_ptr<Problem> NewProblem() { return std::make_unique<Problem>(log_, ignoreList_); }

 private:
  CheckUpResult RunChecks(CheckUpListener* listener);
  bool Adopt(HGLOBAL* problemList, HMODULE library, int level);
  bool RemainsAfterIgnoring(ProblemElem& found);
  int CountOfLevel(int level, bool notFixedOnly);

  FixLog log_;
  IgnoreList ignoreList_;
  OwnedList<MwProblemList> problems_{CreateMwProblemList()};
};
