// Carries out the log page's commands, and keeps its buttons in step with the list.
#include "pages/faultlog/log_page.h"

#include "pages/faultlog/log_report.h"
#include "pages/shared/report_printer/report_printer.h"
#include "problems/model/asking.h"
#include "support/system.h"

namespace {

// mwundolb imports the problem manager, and so keeps it loaded.
MwItemList* FindEntries() {
  const auto create = mw::FindExport<decltype(CreateProblemMgr)>(GetModuleHandleA("MWPRBMGR"), "CreateProblemMgr");
  MwProblemLog* log = AskPart(create ? create() : nullptr, &MwProblemMgr::GetProblemLog);
  return AskPart(log, &MwProblemLog::GetEntries);
}

}  // namespace

bool LogPage::Activate(HWND page, mw::PageListCallback callback) {
  Deactivate();
  if (!FindWindows(page)) return false;
  list_.reset(CreateMwProblemLogListBox());
  if (list_ && !(list_->Create(listParent_, callback) && list_->Populate())) list_.reset();
  return list_ != nullptr;
}

void LogPage::Deactivate() {
  entries_ = nullptr;
  list_.reset();
}

bool LogPage::Remove() {
  if (!list_ || !list_->IsEntrySelected()) return false;
  DisableButtons();
  const bool removed = list_->RemoveSelected();
  if (removed) {
    list_->ResetContent();
    list_->Populate();
  }
  UpdateButtons();
  return removed;
}

void LogPage::Print(HWND page) {
  DisableButtons();
  if (HasEntries()) mw::PrintReportText(page, mw::ThisModule(), LogReport(*entries_));
  UpdateButtons();
}

void LogPage::UpdateButtons() {
  if (!list_) return;
  mw::EnableAndInvalidate(removeButton_, list_->IsEntrySelected());
  mw::EnableAndInvalidate(printButton_, HasEntries());
}

bool LogPage::FindWindows(HWND page) {
  constexpr char kNoButton[] = "[Problem Log] No Undo button window found.";
  return mw::FindDataWindows(page, {{listParent_, "ProblemLog", "[Problem Log] No listbox parent window found."},
                                    {removeButton_, "rem2Btn", kNoButton},
                                    {printButton_, "prntBtn", kNoButton}});
}

void LogPage::DisableButtons() const {
  for (const HWND button : {removeButton_, printButton_}) mw::EnableAndInvalidate(button, FALSE);
}

bool LogPage::HasEntries() {
  if (!entries_) entries_ = FindEntries();
  return entries_ && entries_->Count() > 0;
}
