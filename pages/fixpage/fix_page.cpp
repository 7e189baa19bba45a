// Keeps the fix page's list and buttons in step, runs the fixes and tells the outcome.
#include "pages/fixpage/fix_page.h"

#include "common/mw_tcs32/mw_tcs32.h"
#include "interfaces/scanhost.h"
#include "pages/fixpage/fixpage.h"
#include "pages/fixpage/resource.h"
#include "pages/shared/host_shell.h"
#include "pages/shared/page_controls.h"
#include "pages/shared/progress_text.h"
#include "pages/shared/title_bar.h"
#include "pages/shared/trace.h"
#include "support/system.h"

namespace {

constexpr char kListWindow[] = "FixingProblems";
constexpr char kFixButton[] = "Fixbtn";
constexpr char kIgnoreButton[] = "ignoBtn";
constexpr char kCriticalHeading[] = "crittxt";
constexpr char kPotentialHeading[] = "potntxt";
constexpr char kTipsHeading[] = "perftxt";
constexpr char kMixedHeading[] = "alltxt";

bool ListsDetails() { return CheckUpPersistence::values().viewMode != ViewMode::CriticalAndPotential; }

int ShowBox(HWND page, UINT text, const char* title, UINT style) {
  return MessageBoxA(page, mw::LoadText(text).c_str(), title, style | MB_SETFOREGROUND);
}

}  // namespace

void FixPage::OnCommand(int command) {
  switch (command) {
    case kListSelectionChanged:
      return UpdateButtons();
    case kListDoubleClick:
      if (ListsDetails() && CanAutoFix()) FixSelected();
      return;
    case fixpage::kIgnoreSelected:
      if (list_) list_->IgnoreSelectedProblem();
      return UpdateButtons();
    case fixpage::kRememberSelected:
      RememberSelected();
      return;
    case fixpage::kFixSelected:
      return FixSelected();
    case fixpage::kFixAll:
      return FixAll();
    case fixpage::kShowList:
      return ShowList();
  }
}

void FixPage::MakeList() {
  list_.reset();
  const CheckUpState& state = CheckUpState::values();
  try {
    list_ = std::make_unique<FaultList>(mw::FindDataWindow(Window(), kListWindow), CheckUpPersistence::values().package,
                                        state.manager, state.list, ListsDetails());
  } catch (const char* failure) {
    return mw::Log(failure);
  }
  list_->SizeListBoxToParent();
  FillList();
  UpdateButtons();
}

void FixPage::FillList() {
  switch (CheckUpPersistence::values().viewMode) {
    case ViewMode::Critical:
      return ShowLevel(kCriticalHeading, kLevelCritical);
    case ViewMode::Potential:
      return ShowLevel(kPotentialHeading, kLevelPotential);
    case ViewMode::Tips:
      return ShowLevel(kTipsHeading, kLevelTip);
    case ViewMode::CriticalAndPotential:
      list_->PopulateProblemList(kLevelCritical);
      list_->PopulateProblemList(kLevelPotential);
      return;
    case ViewMode::Remaining:
      list_->PopulateWithRemaining();
      return;
  }
  mw::Log("[FixPage] Invalid severity level.");
}

void FixPage::ShowLevel(const char* heading, MwProblemSeverityLevel level) {
  for (const char* each : {kCriticalHeading, kPotentialHeading, kTipsHeading, kMixedHeading}) {
    mw::ShowControl(Window(), each, false);
  }
  mw::ShowControl(Window(), heading, true);
  list_->PopulateProblemList(level);
}

void FixPage::ShowList() {
  MakeList();
  const ProblemStruct& remembered = CheckUpPersistence::values().selected;
  if (list_ && remembered.problem && list_->SelectProblem(remembered)) UpdateButtons();
}

bool FixPage::CanIgnore() const {
  return list_ && list_->GetSelectedProblemIndex() >= 0 && !list_->IsSelectedProblemIgnored() &&
         !list_->IsSelectedProblemFixed();
}

bool FixPage::CanAutoFix() const { return CanIgnore() && list_->IsSelectedProblemAutoFixable(); }

void FixPage::UpdateButtons() const {
  if (!list_) return;
  mw::EnableControl(Window(), kFixButton, CanAutoFix());
  mw::EnableControl(Window(), kIgnoreButton, CanIgnore());
}

// A row that the user has chosen to ignore is no failure of a fix.
bool FixPage::AllSettled() const {
  const int count = list_ ? list_->GetNumberOfProblemsListed() : -1;
  for (int index = 0; index < count; ++index) {
    ProblemStruct* row = nullptr;
    if (!list_->GetProblemDataByIndex(index, &row)) return false;
    const bool settled = row->detail ? row->detail->IsFixed() == 1 || row->detail->IsIgnored() == 1
                                     : row->problem->IsFixed() == 1 || row->problem->IsIgnored() == 1;
    if (!settled) return false;
  }
  return count >= 0;
}

bool FixPage::RememberSelected() const {
  ProblemStruct* row = nullptr;
  if (!list_ || !list_->GetSelectedProblemData(&row)) {
    mw::Trace("[FixPage] Could not get the selected problem data.");
    return mw::LogFailure("[FixPage] SetAProblemInPersistenceToView failed.\n");
  }
  CheckUpPersistence::values().selected = *row;
  return true;
}

void FixPage::FixSelected() {
  if (!list_) return;
  const bool fixed = RunSelectedFix();
  UpdateButtons();
  if (fixed || !Window() || !RememberSelected()) return;
  const int answer = ShowBox(Window(), IDS_OFFER_MANUAL_FIX, mw_tcsQuestionTitle(), MB_YESNO | MB_ICONQUESTION);
  if (answer == IDYES && Window()) mw::NavigateHost(Window(), "HandFix.htm");
}

bool FixPage::RunSelectedFix() {
  const mw::BusyControls busy(Window(), kFixButton, {"Finfbtn", "Finibtn", kIgnoreButton, kListWindow});
  mw::BeginProgressText(mw::LoadText(IDS_FIXING).c_str());
  const mw::ScopeExit endProgress(mw::EndProgressText);
  bool reboot = false;
  return list_->FixSelectedProblem(&reboot);
}

void FixPage::FixAll() {
  MakeList();
  const HWND page = Window();
  mw::SaveTitleBar(page);
  ResetCancel();
  mw::EnableControl(page, kListWindow, false);

  const bool allFixed = list_ ? list_->FixAllProblems() : mw::TraceFailure("[FixPage] No problem list.");
  UINT outcome = IDS_ALL_FIXED;
  if (!allFixed && IsCancelRequested()) {
    outcome = IDS_STOPPED;
  } else if (!allFixed && !AllSettled()) {
    outcome = IDS_NOT_ALL_FIXED;
  }
  // Each box sends the user on to the remaining problems; what was fixed is of no more interest there.
  CheckUpPersistence::values().viewMode = ViewMode::Remaining;

  ResetCancel();
  if (list_) list_->UpdateWindow();
  mw::RestoreTitleBar(page);
  if (Window()) ShowBox(page, outcome, mw_tcsMessageTitle(), MB_OK | MB_ICONINFORMATION);
  if (Window()) mw::NavigateHost(page, "Problems.htm");
}
