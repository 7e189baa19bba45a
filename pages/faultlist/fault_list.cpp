// Filling the problem list box, and fixing and ignoring its rows.
#include <algorithm>

#include "interfaces/mservice.h"
#include "pages/faultlist/faultlist.h"
#include "pages/faultlist/problem_rows.h"
#include "pages/faultlist/resource.h"
#include "pages/shared/progress_text.h"
#include "pages/shared/trace.h"
#include "problems/model/asking.h"
#include "support/text.h"
#include "support/window.h"

using mw::LogFailure;
using mw::TraceFailure;

namespace {

const mw::Handle logFile(OpenTheFile("FaultList.log"));

// The list is painted once, when the result goes out of scope.
auto PaintLater(const ProblemRows& rows) {
  rows.SuspendDrawing();
  return mw::ScopeExit([&rows] { rows.Redraw(); });
}

}  // namespace

FaultList::FaultList(void* parentWindow, unsigned long problemActionPackage, MwProblemMgr* manager, MwProblemList* list,
                     bool showDetails)
    : parent_(static_cast<HWND>(parentWindow)),
      package_(problemActionPackage),
      showDetails_(showDetails),
      problemList_(list),
      problemManager_(manager),
      rows_(std::make_unique<ProblemRows>()) {
  if (!IsWindow(parent_)) throw "m_hParent == 0";
  if (package_ == 0) throw "hProblemActionPackage == 0";
  if (!problemManager_) throw "m_pMwProblemManager == (MwProblemMgr*) 0";
  if (!problemList_) throw "m_pMwProblemList == (MwProblemList*) 0";
  if (!rows_->Create(parent_)) {
    mw::Log("Could not create the problem list box.");
    throw "CreateListBox failed.";
  }
  listBox_ = rows_->Window();
}

FaultList::~FaultList() = default;

bool FaultList::PopulateProblemList(MwProblemSeverityLevel level) {
  const auto paint = PaintLater(*rows_);
  int number = 0;
  for (MwProblem* problem : ProblemsOfLevel(*problemList_, level)) {
    if (!InsertProblem({problem, nullptr, ++number, level}, true)) mw::Trace("Could not insert the current problem.\n");
  }
  if (number > 0) SelectProblem(0);
  return true;
}

bool FaultList::PopulateWithRemaining() {
  if (!RemoveAllItems()) return false;
  const auto paint = PaintLater(*rows_);
  for (const MwProblemSeverityLevel level : {kLevelCritical, kLevelPotential, kLevelTip}) {
    int number = 0;
    for (MwProblem* problem : ProblemsOfLevel(*problemList_, level)) {
      if (problem->IsFixed() || InsertProblem({problem, nullptr, ++number, level}, false)) continue;
      return LogFailure("Could not insert the current problem.\n");
    }
    if (number > 0) SelectProblem(0);
  }
  return true;
}

bool FaultList::InsertProblem(const ProblemStruct& row, bool withFixedDetails) {
  const int index = rows_->Add(row);
  if (index < 0) return LogFailure("Could not add a problem description.");
  if (!showDetails_ || InsertDetails(*row.problem, withFixedDetails)) return true;

  for (int last = rows_->Count() - 1; last >= index; --last) RemoveItem(last);
  return LogFailure("Adding detail failed.");
}

bool FaultList::InsertDetails(MwProblem& problem, bool withFixed) {
  const auto details = AskList<MwProblemDetail>(problem, &MwProblem::GetDetails);
  if (!details) return LogFailure("Couldn't retrieve problem details.");
  int number = 0;
  for (MwProblemDetail* detail : *details) {
    if (!withFixed && detail->IsFixed()) continue;
    if (rows_->Add({&problem, detail, ++number}) < 0) return LogFailure("Could not add a problem detail.");
  }
  return true;
}

bool FaultList::RemoveAllItems() {
  if (rows_->Count() < 0) return LogFailure("Could not get the problems to delete.");
  rows_->Clear();
  return true;
}

bool FaultList::RemoveItem(int index) {
  if (!rows_->RowAt(index)) return LogFailure("Could not get the problem item data.");
  return rows_->Remove(index) || TraceFailure("LB_DELETESTRING failed.\n");
}

bool FaultList::SelectProblem(int index) {
  rows_->Select(index);
  return true;
}

bool FaultList::SelectProblem(ProblemStruct row) {
  const int count = rows_->Count();
  const int start = std::max(GetSelectedProblemIndex(), 0);
  for (int step = 0; step < count; ++step) {
    const int index = (start + step) % count;
    const ProblemStruct* listed = rows_->RowAt(index);
    if (!listed) return TraceFailure("[FaultList] Couldn't get problem data by index.");
    if (listed->problem != row.problem || listed->detail != row.detail) continue;
    return rows_->Select(index) || TraceFailure("[FaultList] Could not set the current selection.");
  }
  return TraceFailure("[FaultList] Couldn't find problem.");
}

int FaultList::GetNumberOfProblemsListed() {
  const int count = rows_->Count();
  if (count < 0) mw::Log("Could not get the number of problems.");
  return count;
}

int FaultList::GetSelectedProblemIndex() { return rows_->SelectedIndex(); }

bool FaultList::GetProblemDataByIndex(int index, ProblemStruct** out) const {
  ProblemStruct* row = rows_->RowAt(index);
  if (!row || !out) return TraceFailure("Could not get the problem item data.");
  *out = row;
  return true;
}

bool FaultList::GetSelectedProblemData(ProblemStruct** out) const {
  const int index = rows_->SelectedIndex();
  if (index < 0) return TraceFailure("Could not get the index of the currently selected item.");
  return GetProblemDataByIndex(index, out);
}

bool FaultList::IsSelected(int (MwProblem::*problemQuestion)(), int (MwProblemDetail::*detailQuestion)()) const {
  const ProblemStruct* row = rows_->SelectedRow();
  return row && (row->detail ? (row->detail->*detailQuestion)() : (row->problem->*problemQuestion)()) == 1;
}

bool FaultList::IsSelectedProblemFixed() const { return IsSelected(&MwProblem::IsFixed, &MwProblemDetail::IsFixed); }

bool FaultList::IsSelectedProblemAutoFixable() const {
  return IsSelected(&MwProblem::IsAutoFixable, &MwProblemDetail::IsAutoFixable);
}

bool FaultList::IsSelectedProblemFixable() const {
  return IsSelected(&MwProblem::IsFixable, &MwProblemDetail::IsFixable);
}

bool FaultList::IsSelectedProblemIgnored() const {
  return IsSelected(&MwProblem::IsIgnored, &MwProblemDetail::IsIgnored);
}

bool FaultList::FixProblem(const ProblemStruct& row, bool* reboot) {
  if (!reboot) return LogFailure("No reboot flag passed into FixProblem.");
  ResetCancel();
  int restartNeeded = 0;
  int second = 0;
  const bool fixed = row.problem->Fix(parent_, row.detail, 0, 0, &restartNeeded, &second) == 1;
  *reboot = restartNeeded == 1;
  if (fixed) UpdateWindow();
  return fixed;
}

bool FaultList::FixSelectedProblem(bool* reboot) {
  if (!reboot) return LogFailure("No reboot flag passed into FixSelectedProblem.");
  const ProblemStruct* row = rows_->SelectedRow();
  return row ? FixProblem(*row, reboot) : LogFailure("Could not get the selected problem data.");
}

bool FaultList::FixAllProblems() {
  const int count = GetNumberOfProblemsListed();
  const std::string format = mw::LoadText(IDS_FIXING_PROBLEM);
  int fixed = 0;
  for (int index = 0; index < count; ++index) {
    mw::BeginProgressText(mw::Format(format.c_str(), index + 1, count).c_str());
    SelectProblem(index);
    bool reboot = false;
    if (FixSelectedProblem(&reboot)) ++fixed;
    mw::EndProgressText();
    // Most fixes pump no messages, and a press of Cancel would wait until all of them are done.
    mw::PumpMessages();
    if (IsCancelRequested()) break;
  }
  return fixed == count;
}

bool FaultList::IgnoreSelectedProblem() {
  const ProblemStruct* row = rows_->SelectedRow();
  if (!row) return LogFailure("Could not get the selected problem data.");
  const bool ignored = (row->detail ? row->detail->Ignore(1) : row->problem->Ignore(1)) == 1;
  if (ignored) UpdateWindow();
  return ignored;
}

bool FaultList::SizeListBoxToParent() {
  if (!IsWindow(parent_)) return LogFailure("No parent to get a size from.");
  if (!IsWindow(listBox_)) return LogFailure("No list box to size.");
  RECT client;
  if (!GetClientRect(parent_, &client)) return LogFailure("Could not get the client rect of the parent window.");
  return MoveWindow(listBox_, 0, 0, client.right, client.bottom, TRUE) || LogFailure("Could not move the list box.");
}

int FaultList::UpdateWindow() {
  const HWND window = rows_->Window();
  return window && InvalidateRect(window, nullptr, FALSE) && ::UpdateWindow(window);
}
