// The objects through which callers see a Diagnosis: the problem, its details, its causes and its solutions.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "interfaces/mwprbmgr.h"
#include "standins/mwprbmgr/diagnosis.h"
#include "standins/mwprbmgr/handing_out.h"

class Problem;

class Detail final : public MwProblemDetail {
 public:
  Detail(Diagnosis& diagnosis, StringElem& item) : diagnosis_(diagnosis), item_(item), text_(item.GetText()) {}

  void Release() override {}
  int GetDescription(char** text) override { return HandOutText(text, text_); }
  int IsAutoFixable() override;
  int IsFixable() override;
  int IsFixed() override { return diagnosis_.IsFixed(&item_); }
  int Ignore(int ignore) override;
  int IsIgnored() override;

  // Null when the detail belongs to another problem.
  StringElem* ItemOf(const Diagnosis& diagnosis) { return &diagnosis == &diagnosis_ ? &item_ : nullptr; }

 private:
  Diagnosis& diagnosis_;
  StringElem& item_;
  std::string text_;
};

class Solution final : public MwSolution {
 public:
  Solution(Diagnosis& diagnosis, SolutionDescription& description, int id)
      : diagnosis_(diagnosis), description_(description), id_(id) {}

  void Release() override {}
  int GetId(int* id) override { return HandOut(id, id_); }
  int GetCauseId(int* id) override { return HandOut(id, description_.causeNumber); }
  int GetText(char** text) override { return HandOutText(text, description_.text); }
  int Fix(HWND owner, MwProblem* problem, MwProblemDetail* detail, int, int automatic, int, int* restartNeeded,
          int* second) override;
  int HasFix() override { return description_.kind != FixKind::Advice; }
  int CanAutoFixGroup() override;
  int CanAutoFixItem() override;

 private:
  Diagnosis& diagnosis_;
  SolutionDescription& description_;
  int id_;
};

class Cause final : public MwProblemCause {
 public:
  Cause(Problem& problem, CauseDescription& description) : problem_(problem), description_(description) {}

  void Release() override {}
  int GetId(int* id) override { return HandOut(id, description_.number); }
  int GetText(char** text) override { return HandOutText(text, description_.text); }
  int IsShown() override;
  int HasSolution(int solutionId) override { return solutions_->FindById(solutionId) != nullptr; }
  int GetSolutions(MwItemList** solutions) override { return HandOut(solutions, solutions_.Get()); }

  void AddIfOwn(Solution& solution);

 private:
  Problem& problem_;
  CauseDescription& description_;
  ItemList solutions_{CreateMwSolutionList()};
};

// Until it has a Diagnosis, every operation answers 0.
class Problem final : public MwProblem {
 public:
  Problem(FixLog& log, IgnoreList& ignoreList) : log_(log), ignoreList_(ignoreList) {}

  void Release() override { delete this; }
  int GetId(int* id) override { return diagnosis_ && HandOut(id, diagnosis_->Found().problemId); }
  int InitFromRequest(DiagnosisRequest* request, int* id) override;
  int Fix(HWND owner, MwProblemDetail* detail, int, int, int* restartNeeded, int* second) override;
  int Ignore(int ignore) override;
  int IsAutoFixable() override;
  int IsFixable() override;
  int IsIgnored() override;
  int IsFixed() override;
  int GetDescription(char** text) override { return diagnosis_ && HandOutText(text, diagnosis_->Description().title); }
  int GetTitle(char** text) override;
  int IsOfLevel(int level) override { return diagnosis_ && diagnosis_->Level() == level; }
  int ShowAsGroup(int on) override { return ShowAsItem(!on); }
  int ShowAsItem(int on) override;
  int ShowDetail(MwProblemDetail* detail) override;
  int GetDetails(MwItemList** details) override { return diagnosis_ && HandOut(details, detailList_.Get()); }
  int GetCauses(MwItemList** causes) override { return diagnosis_ && HandOut(causes, causeList_.Get()); }

  // Takes `found` out of `list`, which may be null, and over. False, with both untouched, when it has no description.
  bool Adopt(ProblemElem& found, MW_List* list, HMODULE library, int level);

  // Whether the cause applies to what is being shown.
  bool Shows(const CauseDescription& cause);

 private:
  void MakeParts();

  FixLog& log_;
  IgnoreList& ignoreList_;
  std::shared_ptr<Diagnosis> diagnosis_;
  std::deque<Detail> details_;
  std::deque<Cause> causes_;
  std::deque<Solution> solutions_;
  ItemList detailList_{CreateMwDetailList()};
  ItemList causeList_{CreateMwCauseList()};
  const StringElem* shownItem_ = nullptr;
};
