// Carries out the undo page's commands, and keeps its buttons in step with the list.
#include "pages/undopage/undo_page.h"

#include <string>

#include "common/mw_tcs32/mw_tcs32.h"
#include "pages/shared/host_shell.h"
#include "pages/undopage/resource.h"
#include "support/system.h"

bool UndoPage::Activate(HWND page, mw::PageListCallback callback) {
  list_.reset();
  if (!FindWindows(page)) return false;
  list_.reset(CreateMwUndoListBox());
  if (list_ && !(list_->Create(listParent_, callback) && list_->Populate())) list_.reset();
  return list_ != nullptr;
}

void UndoPage::Deactivate() {
  list_.reset();
  mw::SetHostStatus("", 0);
}

bool UndoPage::Undo() {
  if (!list_ || !list_->CanUndoSelected()) return false;
  DisableButtons();
  const bool undone = list_->UndoSelected();
  return Conclude(undone, undone ? IDS_UNDO_DONE : IDS_UNDO_FAILED);
}

bool UndoPage::Redo() {
  if (!list_ || !list_->CanRedoSelected()) return false;
  DisableButtons();
  const bool redone = list_->RedoSelected();
  return Conclude(redone, redone ? IDS_REDO_DONE : IDS_REDO_FAILED);
}

bool UndoPage::Remove() {
  if (!list_ || !list_->IsEntrySelected()) return false;
  DisableButtons();
  if (!list_->RemoveSelected()) return Conclude(false, IDS_REMOVE_FAILED);
  list_->ResetContent();
  list_->Populate();
  UpdateButtons();
  return true;
}

// Undo and Redo share one place; when neither applies, the one that was there stays.
void UndoPage::UpdateButtons() const {
  if (!list_) return;
  const bool canUndo = list_->CanUndoSelected();
  const bool canRedo = list_->CanRedoSelected();
  if (canUndo || canRedo) {
    ShowWindow(canUndo ? redoButton_ : undoButton_, SW_HIDE);
    ShowWindow(canUndo ? undoButton_ : redoButton_, SW_SHOW);
  }
  mw::EnableAndInvalidate(undoButton_, canUndo);
  mw::EnableAndInvalidate(redoButton_, canRedo);
  mw::EnableAndInvalidate(removeButton_, list_->IsEntrySelected());
}

bool UndoPage::FindWindows(HWND page) {
  return mw::FindDataWindows(page, {{listParent_, "Undo", "[Undo/Redo List] No listbox parent window found."},
                                    {undoButton_, "undobtn", "[Undo/Redo List] No Undo button window found."},
                                    {redoButton_, "redobtn", "[Undo/Redo List] No Redo button window found."},
                                    {removeButton_, "rem2Btn", "[Undo/Redo List] No Remove button window found."}});
}

void UndoPage::DisableButtons() const {
  for (const HWND button : {undoButton_, redoButton_, removeButton_}) mw::EnableAndInvalidate(button, FALSE);
}

// Tells the user how a command went, and gives the buttons back.
bool UndoPage::Conclude(bool succeeded, UINT textId) const {
  std::string text = mw::LoadText(textId);
  if (text.empty()) text = succeeded ? "Operation succeeded." : "Operation failed.";
  MessageBoxA(listParent_, text.c_str(), mw_tcsProductName(), MB_OK | MB_ICONINFORMATION);
  mw::SetHostStatus("", 0);
  UpdateButtons();
  return succeeded;
}
