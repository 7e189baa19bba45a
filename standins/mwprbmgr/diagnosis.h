// One diagnosed problem: what a check found, joined with its description, and the rules for fixing and ignoring it.
// Wherever a detail item is asked for, null stands for the whole problem.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "problems/model/problem.h"
#include "standins/mwprbmgr/description.h"
#include "standins/mwprbmgr/fix_log.h"
#include "standins/mwprbmgr/ignore_list.h"

// The description in `library`, or else in any loaded library, with the problem's parameters filled in.
std::optional<ProblemDescription> DescribeProblem(const ProblemElem& problem, HMODULE library);

// The ids under which a problem and one of its detail items stand in the ignore list.
std::string IgnoreIdOf(const ProblemElem& problem, const StringElem* item);

struct FixRequest {
  HWND owner = nullptr;
  const SolutionDescription* solution = nullptr;  // null: whichever succeeds
  bool automatic = true;
  bool restartNeeded = false;  // the answer
};

class Diagnosis : public std::enable_shared_from_this<Diagnosis> {
 public:
  // `level` serves a problem that has none of its own.
  Diagnosis(std::unique_ptr<ProblemElem> problem, ProblemDescription description, int level, FixLog& log,
            IgnoreList& ignoreList);

  ProblemElem& Found() { return *problem_; }
  ProblemDescription& Description() { return description_; }
  const std::vector<StringElem*>& Items() const { return items_; }
  int Level() const { return level_; }

  bool IsFixed(const StringElem* item);
  bool IsIgnored(const StringElem* item);
  bool SetIgnored(const StringElem* item, bool ignored);

  bool ConditionsHold(const CauseDescription& cause, const StringElem* item);
  // Whether the solution has a fix that may run on exactly that item, or on the whole problem in one go.
  bool Applies(const SolutionDescription& solution, const StringElem* item, bool automatic);
  // Whether Fix would find a solution to run.
  bool IsFixable(const StringElem* item, bool automatic);

  bool Fix(StringElem* item, FixRequest& request);

 private:
  std::vector<const SolutionDescription*> SolutionsFor(const StringElem* item, const FixRequest& request);
  std::vector<StringElem*> OpenItems() const;
  bool FixWhole(FixRequest& request);
  bool TrySolutions(StringElem* item, FixRequest& request);
  bool RunSolution(const SolutionDescription& solution, StringElem* item, FixRequest& request);
  bool CallFix(const EntryName& fix, const StringElem* item, const FixRequest& request);
  bool LogBeforeChange(const FixJournal& journal, const StringElem* item);
  LogEntry* Log(FixStep step, const StringElem* item, bool fixed, StepObserver observer);
  void Mark(const std::vector<StringElem*>& items, bool wholeProblem, bool fixed);

  std::unique_ptr<ProblemElem> problem_;
  ProblemDescription description_;
  std::vector<StringElem*> items_;
  int level_;
  FixLog& log_;
  IgnoreList& ignoreList_;
  LogEntry* itemFixes_ = nullptr;    // the entry under which fixes of single items gather
  LogEntry* provisional_ = nullptr;  // ends with the step of the running fix, stored before it changed a file
  bool unlogged_ = false;            // a file of the running fix could not be entered in the log before it changed
};
