// Runs a check-up and shows how far it is.
#include "standins/scanhost/check_up_page.h"

#include "interfaces/mservice.h"
#include "interfaces/mwobjmgr.h"
#include "interfaces/scanhost.h"
#include "pages/shared/host_shell.h"
#include "pages/shared/page.h"
#include "pages/shared/page_controls.h"
#include "standins/scanhost/resource.h"
#include "support/handle.h"
#include "support/text.h"
#include "support/window.h"

namespace {

constexpr char kHeadline[] = "Headline";
constexpr char kStatusText[] = "StatusText";
constexpr char kAgainButton[] = "Again";
constexpr char kResultsButton[] = "Results";

// The problems of the last check-up are about to be released, and the selection with them.
void BeginRecords(MwProblemMgr& manager) {
  CheckUpState& state = CheckUpState::values();
  state.manager = &manager;
  manager.GetProblemList(&state.list);

  CheckUpPersistence& persistence = CheckUpPersistence::values();
  DlDeleteActionPkg(static_cast<DlActionPkg>(persistence.package));
  persistence = {static_cast<unsigned long>(DlCreateActionPkg("Check-up", "Problems")), ViewMode::Remaining};
}

}  // namespace

void CheckUpPage::Run() {
  failedChecks_.clear();
  mw::ShowControl(Window(), kResultsButton, false);
  Say(IDS_RUNNING, "");
  const CheckUpResult result = RunChecks();
  if (Window()) ShowOutcome(result);
}

CheckUpResult CheckUpPage::RunChecks() {
  MwProblemMgr* manager = CreateProblemMgr();
  if (!manager) return CheckUpResult::Busy;
  BeginRecords(*manager);

  const mw::BusyControls busy(Window(), kAgainButton, {});
  mw::SendHostCommand(mw::halostage::kBeginBusy);
  ResetCancel();
  const mw::ScopeExit finish([] {
    ResetCancel();
    mw::ResetHostStatus();
  });
  findings_.emplace(*manager);
  runningCheck_ = -1;
  const CheckUpResult result = manager->RunCheckUp(this);
  findings_->OnCheckUpEnded();
  // A busy manager has left the problems of the last check-up as they were.
  if (result != CheckUpResult::Busy) RecordCheckUp(*findings_);
  // The last check too may have heeded the request and left something out.
  return IsCancelRequested() ? CheckUpResult::Cancelled : result;
}

void CheckUpPage::ShowOutcome(CheckUpResult result) const {
  switch (result) {
    case CheckUpResult::Complete:
      mw::NavigateHost(Window(), "summary.htm");
      return;
    case CheckUpResult::Cancelled:
      Say(IDS_STOPPED, mw::LoadText(IDS_STOPPED_NOTE));
      break;
    case CheckUpResult::ChecksFailed:
      Say(IDS_INCOMPLETE, mw::Format(mw::LoadText(IDS_INCOMPLETE_NOTE).c_str(), mw::Join(failedChecks_, ", ").c_str()));
      break;
    case CheckUpResult::NoChecks:
      return Say(IDS_NOT_RUN, mw::LoadText(IDS_NO_CHECKS_NOTE));
    case CheckUpResult::Busy:
      return Say(IDS_NOT_RUN, mw::LoadText(IDS_BUSY_NOTE));
  }
  mw::ShowControl(Window(), kResultsButton, true);
}

void CheckUpPage::Say(UINT headline, const std::string& note) const {
  mw::SetControlText(mw::FindDataWindow(Window(), kHeadline), mw::LoadText(headline));
  mw::SetControlText(mw::FindDataWindow(Window(), kStatusText), note);
}

void CheckUpPage::OnStatus(const char* text, int checksDone, int checkCount) {
  if (checksDone != runningCheck_ && findings_) findings_->OnCheckBegun(mw::TextOf(text).data());
  runningCheck_ = checksDone;
  mw::SetControlText(mw::FindDataWindow(Window(), kStatusText), text);
  const std::string progress = mw::Format(mw::LoadText(IDS_PROGRESS).c_str(), checksDone + 1, checkCount);
  mw::SetHostStatus(progress, MulDiv(100, checksDone, checkCount));
  mw::PumpMessages();
}

void CheckUpPage::OnCheckFailed(const char* name) { failedChecks_.emplace_back(name); }

bool CheckUpPage::IsCancelled() { return !mw::PumpMessages() || IsCancelRequested(); }
