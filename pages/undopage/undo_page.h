// The page on which fixes are undone and redone.
#pragma once

#include <windows.h>

#include "pages/mwundolb/mwundolb.h"
#include "support/released.h"

// The commands are false when they fail or do not apply to the selected row.
class UndoPage {
 public:
  // `callback` is to call UpdateButtons.
  bool Activate(HWND page, mw::PageListCallback callback);
  void Deactivate();

  bool Undo();
  bool Redo();
  bool Remove();
  void UpdateButtons() const;

 private:
  bool FindWindows(HWND page);
  void DisableButtons() const;
  bool Conclude(bool succeeded, UINT textId) const;

  mw::Released<MwUndoListBox> list_;
  HWND listParent_ = nullptr;
  HWND undoButton_ = nullptr;
  HWND redoButton_ = nullptr;
  HWND removeButton_ = nullptr;
};
