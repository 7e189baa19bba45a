// Shows a problem with its solutions, and runs the one that the user chooses.
#include "pages/detailpage/detail_page.h"

#include "interfaces/scanhost.h"
#include "pages/detailpage/detailpage.h"
#include "pages/detailpage/resource.h"
#include "pages/detailpage/solution_page.h"
#include "pages/faultlist/faultlist.h"
#include "pages/shared/page_controls.h"
#include "pages/shared/progress_text.h"
#include "pages/shared/trace.h"
#include "support/system.h"

using mw::TraceFailure;

namespace {

constexpr char kAutoFixButton[] = "autofix";
constexpr char kManualFixButton[] = "ManFix";
constexpr char kFixedMark[] = "Fixed";

bool ShowDescription(HWND page, MwProblem* problem) {
  const HWND control = mw::FindDataWindow(page, "ProblemNameAndDescriptionWnd");
  if (!IsWindow(control)) return TraceFailure("[DetailPage] No problem name and description window found.");
  char text[kProblemTextSize];
  if (!GetProblemTitleAndDescription(problem, text)) {
    return TraceFailure("[DetailPage] GetProblemTitleAndDescription failed.");
  }
  mw::SetControlText(control, text);
  return true;
}

}  // namespace

bool DetailPage::Show(SolutionListCallback callback) {
  const HWND parent = mw::FindDataWindow(Window(), "ProblemDetailListParentWnd");
  if (!IsWindow(parent)) return TraceFailure("[DetailPage] No problem detail parent window found.");
  mw::Released<MwSolutionListBox> list(CreateMwSolutionListBox());
  if (!list) return TraceFailure("[DetailPage] Could not create the problem detail list box.");
  const ProblemStruct& shown = CheckUpPersistence::values().selected;
  if (!shown.problem) return mw::LogFailure("[DetailPage] No problem to view.");
  if (!ShowDescription(Window(), shown.problem)) return false;

  if (!list->Attach(parent, kListAllSolutions, shown.problem, shown.detail, callback)) {
    return TraceFailure("[DetailPage] Could not initialize the problem details list.");
  }
  if (!list->Fill()) return TraceFailure("[DetailPage] Could not show problem details.");
  list_ = std::move(list);
  UpdateControls();
  return true;
}

void DetailPage::OnCommand(int command) {
  switch (command) {
    case kListSelectionChanged:
      return UpdateControls();
    case kListDoubleClick:
      if (CanAutoFix()) Fix(true, "Auto FixSelectedSolution failed.\n");
      return;
    case detailpage::kAutoFix:
      return Fix(true, "[DetailPage] AutoFixSelectedSolution failed.\n");
    case detailpage::kManualFix:
      return Fix(false, "[DetailPage] ManualFixSelectedSolution failed.\n");
    case detailpage::kWriteSolutionPage:
      return WriteSolutionPage(CheckUpPersistence::values().selected.problem);
  }
}

bool DetailPage::IsOpen() const { return list_ && !list_->IsIgnored() && !list_->IsFixed(); }

bool DetailPage::CanAutoFix() const { return IsOpen() && list_->IsAutoFixAllowed(); }

void DetailPage::UpdateControls() const {
  mw::EnableControl(Window(), kAutoFixButton, CanAutoFix());
  mw::EnableControl(Window(), kManualFixButton, IsOpen() && list_->HasFix());
  mw::ShowControl(Window(), kFixedMark, list_ && list_->IsFixed());
}

void DetailPage::Fix(bool automatic, const char* failure) {
  if (!RunSelectedSolution(automatic)) return mw::Log(failure);
  UpdateControls();
}

bool DetailPage::RunSelectedSolution(bool automatic) {
  const mw::BusyControls busy(Window(), kAutoFixButton, {kManualFixButton, "Print", "Finibtn", "ignoBtn"});
  if (!list_ || !list_->HasFix()) return false;
  ResetCancel();
  if (automatic) mw::BeginProgressText(mw::LoadText(IDS_FIXING).c_str());
  const mw::ScopeExit endProgress(mw::EndProgressText);
  int restartNeeded = 0;
  return list_->Fix(automatic, 0, &restartNeeded, nullptr) == 1;
}
