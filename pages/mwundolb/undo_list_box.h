// The object behind MwUndoListBox.
#pragma once

#include "pages/mwundolb/log_rows.h"
#include "pages/mwundolb/mwundolb.h"

class UndoListBox final : public MwUndoListBox {
 public:
  explicit UndoListBox(LogListMode mode) : rows_(mode) {}
  ~UndoListBox() override = default;

  void Release() override { delete this; }
  int Create(HWND parent, mw::PageListCallback callback) override;
  int UndoSelected() override;
  int CanUndoSelected() override;
  int RedoSelected() override;
  int CanRedoSelected() override;
  int RemoveSelected() override;
  int IsEntrySelected() override;
  int ResetContent() override;
  int Populate() override;

 private:
  template <class Action>
  int WithSelected(Action action) const;
  MwProblemLog* Log();

  MwProblemLog* log_ = nullptr;
  LogRows rows_;
};
