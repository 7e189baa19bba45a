// Passes the callers' questions on to a Diagnosis, and lets no exception back.
#include "standins/mwprbmgr/problem.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "support/system.h"

namespace {

template <class Member, class... Arguments>
int Ask(Diagnosis* diagnosis, Member member, Arguments&&... arguments) {
  return diagnosis && mw::Guarded(false, [&] { return std::invoke(member, *diagnosis, arguments...); });
}

StringElem* ItemOf(MwProblemDetail* detail, const Diagnosis* diagnosis) {
  return detail && diagnosis ? static_cast<Detail*>(detail)->ItemOf(*diagnosis) : nullptr;
}

// Touches none of the problem's objects after the fix, which may have outlived them.
int RunFix(Diagnosis* diagnosis, MwProblemDetail* detail, FixRequest request, int* restartNeeded, int* second) {
  StringElem* item = ItemOf(detail, diagnosis);
  const int fixed = (item || !detail) && Ask(diagnosis, &Diagnosis::Fix, item, request);
  HandOut(restartNeeded, request.restartNeeded);
  HandOut(second, 0);
  return fixed;
}

}  // namespace

int Detail::IsAutoFixable() { return Ask(&diagnosis_, &Diagnosis::IsFixable, &item_, true); }

int Detail::IsFixable() { return Ask(&diagnosis_, &Diagnosis::IsFixable, &item_, false); }

int Detail::Ignore(int ignore) { return Ask(&diagnosis_, &Diagnosis::SetIgnored, &item_, ignore != 0); }

int Detail::IsIgnored() { return Ask(&diagnosis_, &Diagnosis::IsIgnored, &item_); }

int Solution::Fix(HWND owner, MwProblem*, MwProblemDetail* detail, int, int automatic, int, int* restartNeeded,
                  int* second) {
  return RunFix(&diagnosis_, detail, {owner, &description_, automatic != 0}, restartNeeded, second);
}

int Solution::CanAutoFixGroup() { return Ask(&diagnosis_, &Diagnosis::Applies, description_, nullptr, true); }

int Solution::CanAutoFixItem() {
  return std::ranges::any_of(diagnosis_.Items(), [&](const StringElem* item) {
    return Ask(&diagnosis_, &Diagnosis::Applies, description_, item, true) != 0;
  });
}

int Cause::IsShown() { return problem_.Shows(description_); }

void Cause::AddIfOwn(Solution& solution) {
  int causeNumber = 0;
  solution.GetCauseId(&causeNumber);
  if (causeNumber == description_.number) solutions_.Append<MwSolution>(&solution);
}

bool Problem::Adopt(ProblemElem& found, MW_List* list, HMODULE library, int level) {
  std::optional<ProblemDescription> description = DescribeProblem(found, library);
  if (diagnosis_ || !description) return false;
  if (list) list->extract(&found);
  diagnosis_ = std::make_shared<Diagnosis>(std::unique_ptr<ProblemElem>(&found), std::move(*description), level, log_,
                                           ignoreList_);
  MakeParts();
  return true;
}

void Problem::MakeParts() {
  for (StringElem* item : diagnosis_->Items()) {
    detailList_.Append<MwProblemDetail>(&details_.emplace_back(*diagnosis_, *item));
  }
  for (CauseDescription& description : diagnosis_->Description().causes) {
    causeList_.Append<MwProblemCause>(&causes_.emplace_back(*this, description));
  }
  for (SolutionDescription& description : diagnosis_->Description().solutions) {
    Solution& solution = solutions_.emplace_back(*diagnosis_, description, solutions_.size() + 1);
    for (Cause& cause : causes_) cause.AddIfOwn(solution);
  }
}

int Problem::InitFromRequest(DiagnosisRequest* request, int* id) {
  if (!request) return 0;
  const auto adopt = [&] {
    return Adopt(*request->problem, request->problemList, request->problemLibrary, request->severity);
  };
  if (!request->problem || !mw::Guarded(false, adopt)) {
    request->result = 1;
    return 0;
  }
  GetId(id);
  return 1;
}

int Problem::Fix(HWND owner, MwProblemDetail* detail, int, int, int* restartNeeded, int* second) {
  return RunFix(diagnosis_.get(), detail, {owner}, restartNeeded, second);
}

int Problem::Ignore(int ignore) { return Ask(diagnosis_.get(), &Diagnosis::SetIgnored, nullptr, ignore != 0); }

int Problem::IsAutoFixable() { return Ask(diagnosis_.get(), &Diagnosis::IsFixable, nullptr, true); }

int Problem::IsFixable() { return Ask(diagnosis_.get(), &Diagnosis::IsFixable, nullptr, false); }

int Problem::IsIgnored() { return Ask(diagnosis_.get(), &Diagnosis::IsIgnored, nullptr); }

int Problem::IsFixed() { return Ask(diagnosis_.get(), &Diagnosis::IsFixed, nullptr); }

int Problem::GetTitle(char** text) {
  if (!diagnosis_) return 0;
  const ProblemElem& found = diagnosis_->Found();
  return HandOut(text, found.GetDisplayTitle() ? found.GetDisplayTitle() : found.GetTitle());
}

int Problem::ShowAsItem(int on) {
  if (!on) shownItem_ = nullptr;
  return diagnosis_ != nullptr;
}

int Problem::ShowDetail(MwProblemDetail* detail) {
  shownItem_ = ItemOf(detail, diagnosis_.get());
  return shownItem_ != nullptr;
}

bool Problem::Shows(const CauseDescription& cause) {
  return Ask(diagnosis_.get(), &Diagnosis::ConditionsHold, cause, shownItem_);
}
