// Fills the list from a problem's causes, and passes the callers' questions on to the problem manager's objects.
#include "problems/fixes/mwsollb/solution_list_box.h"

#include <algorithm>

#include "problems/model/asking.h"
#include "support/system.h"
#include "support/text.h"

namespace {

bool AllowsAutoFix(MwSolution& solution) { return solution.CanAutoFixGroup() || solution.CanAutoFixItem(); }

}  // namespace

int SolutionListBox::Attach(HWND placeholder, int mode, MwProblem* problem, MwProblemDetail* detail,
                            SolutionListCallback callback) {
  if (problem_ || !problem || mode < 0 || mode > kListAllSolutions) return 0;
  if (!mw::Guarded(false, [&] { return lines_.Open(placeholder, callback); })) return 0;
  problem_ = problem;
  detail_ = detail;
  mode_ = mode;
  if (!detail) {
    problem->ShowAsGroup(1);
    return 1;
  }
  problem->ShowAsItem(1);
  return problem->ShowDetail(detail);
}

int SolutionListBox::SetIgnore(int ignore) {
  if (!problem_) return 0;
  return detail_ ? detail_->Ignore(ignore) : problem_->Ignore(ignore);
}

int SolutionListBox::IsFixed() {
  if (!problem_) return 0;
  return detail_ ? detail_->IsFixed() : problem_->IsFixed();
}

int SolutionListBox::IsIgnored() {
  if (!problem_) return 0;
  return detail_ ? detail_->IsIgnored() : problem_->IsIgnored();
}

int SolutionListBox::HasFix() {
  MwSolution* solution = SelectedSolution();
  return solution ? solution->HasFix() : 0;
}

int SolutionListBox::IsAutoFixAllowed() {
  MwSolution* solution = SelectedSolution();
  return solution && AllowsAutoFix(*solution);
}

int SolutionListBox::GetSelectedCause(MwProblemCause** cause) {
  MwSolution* solution = SelectedSolution();
  MwItemList* causes = AskPart(problem_, &MwProblem::GetCauses);
  int id = 0;
  if (!cause || !solution || !causes || !solution->GetCauseId(&id)) return 0;
  *cause = static_cast<MwProblemCause*>(causes->FindById(id));
  return *cause != nullptr;
}

int SolutionListBox::NextCause(int* index, char** text, int* id) {
  if (!index) return 0;
  for (int at = *index; const SolutionLine* line = lines_.RowAt(at); ++at) {
    if (!line->cause) continue;
    *index = at + 1;
    return line->cause->GetId(id) && line->cause->GetText(text);
  }
  return 0;
}

int SolutionListBox::NextSolutionLine(int index, int* counter, char** text, int* id) {
  const SolutionLine* line = counter ? lines_.RowAt(index + *counter) : nullptr;
  if (!line || !line->solution || !line->solution->GetId(id) || !line->solution->GetText(text)) return 0;
  ++*counter;
  return 1;
}

int SolutionListBox::Fix(int automatic, int value, int* restartNeeded, int* second) {
  MwSolution* solution = SelectedSolution();
  const HWND list = lines_.Window();
  int results[2] = {};
  // The fix may pump messages, so that this object can be gone when it returns.
  const int fixed =
      solution ? solution->Fix(lines_.Parent(), problem_, detail_, value, automatic, 0, &results[0], &results[1]) : 0;
  if (fixed && IsWindow(list)) {
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
  }
  if (restartNeeded) *restartNeeded = results[0];
  if (second) *second = results[1];
  return fixed;
}

int SolutionListBox::Clear() {
  lines_.Clear();
  return problem_ != nullptr;
}

int SolutionListBox::Fill() {
  constexpr int kFirstSolutionLine = 1;
  if (!problem_) return 0;
  lines_.SuspendDrawing();
  const bool filled = mw::Guarded(false, [&] { return AddCauses(); });
  if (filled && lines_.RowAt(kFirstSolutionLine)) {
    lines_.SelectGroup(kFirstSolutionLine);
    lines_.Send(LB_SETTOPINDEX, 0);
  }
  lines_.Redraw();
  if (filled) lines_.OnNotify(LBN_SELCHANGE);
  return filled;
}

MwSolution* SolutionListBox::SelectedSolution() const {
  const SolutionLine* line = lines_.SelectedRow();
  return line ? line->solution : nullptr;
}

bool SolutionListBox::AddCauses() {
  const auto causes = AskList<MwProblemCause>(*problem_, &MwProblem::GetCauses);
  const auto add = [&](MwProblemCause* cause) { return !cause->IsShown() || AddCause(*cause); };
  return causes && std::ranges::all_of(*causes, add);
}

bool SolutionListBox::AddCause(MwProblemCause& cause) {
  auto solutions = AskList<MwSolution>(cause, &MwProblemCause::GetSolutions);
  if (!solutions) return false;
  std::erase_if(*solutions, [&](MwSolution* solution) { return !Admits(cause, *solution); });
  if (solutions->empty()) return true;

  if (lines_.Add({.cause = &cause, .text = AskText(cause, &MwProblemCause::GetText).value_or("")}) < 0) return false;
  int number = 0;
  return std::ranges::all_of(*solutions, [&](MwSolution* solution) { return AddSolution(*solution, ++number); });
}

bool SolutionListBox::Admits(MwProblemCause& cause, MwSolution& solution) const {
  int id = 0;
  return solution.GetId(&id) && cause.HasSolution(id) && !(mode_ == kListManualSolutions && AllowsAutoFix(solution));
}

bool SolutionListBox::AddSolution(MwSolution& solution, int number) {
  const std::string text = AskText(solution, &MwSolution::GetText).value_or("");
  std::vector<std::string_view> pieces = mw::Split(text, '\n');
  if (pieces.empty()) pieces.emplace_back();
  for (const std::string_view piece : pieces) {
    if (lines_.Add({.solution = &solution, .text = std::string(piece), .number = number}) < 0) return false;
    number = SolutionLine::kFurtherLine;
  }
  return true;
}
