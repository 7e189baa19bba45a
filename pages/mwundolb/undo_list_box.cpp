// Fills the list from the log, and undoes, redoes and removes what is selected.
#include "pages/mwundolb/undo_list_box.h"

#include <algorithm>

#include "pages/mwundolb/resource.h"
#include "problems/model/asking.h"

// Calls `action` with the selected entry or detail; 0 for any other row.
template <class Action>
int UndoListBox::WithSelected(Action action) const {
  const LogListRow* row = rows_.SelectedRow();
  if (row && row->entry) return action(*row->entry);
  return row && row->detail ? action(*row->detail) : 0;
}

int UndoListBox::Create(HWND parent, mw::PageListCallback callback) {
  return rows_.Open(parent, kUndoListProperty, this, callback);
}

int UndoListBox::UndoSelected() {
  const int undone = WithSelected([&](auto& fix) { return fix.Undo(rows_.Parent()); });
  rows_.Redraw();
  return undone;
}

int UndoListBox::CanUndoSelected() {
  return WithSelected([](auto& fix) { return fix.CanUndo(); });
}

int UndoListBox::RedoSelected() {
  const int redone = WithSelected([&](auto& fix) { return fix.Redo(rows_.Parent()); });
  rows_.Redraw();
  return redone;
}

int UndoListBox::CanRedoSelected() {
  return WithSelected([](auto& fix) { return fix.CanRedo(); });
}

int UndoListBox::RemoveSelected() {
  return IsEntrySelected() && Log() ? Log()->RemoveEntry(rows_.SelectedRow()->entry) : 0;
}

int UndoListBox::IsEntrySelected() {
  const LogListRow* row = rows_.SelectedRow();
  return row && row->entry;
}

int UndoListBox::ResetContent() {
  rows_.Clear();
  return rows_.Window() != nullptr;
}

int UndoListBox::Populate() {
  return rows_.Populate(IDS_NO_ENTRIES, [&] {
    const auto entries = Log() ? AskList<MwLogEntry>(*Log(), &MwProblemLog::GetEntries) : std::nullopt;
    return entries && std::ranges::all_of(*entries, [&](MwLogEntry* entry) { return rows_.AddEntry(*entry); });
  });
}

MwProblemLog* UndoListBox::Log() {
  if (!log_) log_ = AskPart(CreateProblemMgr(), &MwProblemMgr::GetProblemLog);
  return log_;
}
