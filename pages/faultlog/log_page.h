// The page that shows and prints the log of fixes.
#pragma once

#include <windows.h>

#include "interfaces/mwprbmgr.h"
#include "pages/mwundolb/mwundolb.h"
#include "support/released.h"

class LogPage {
 public:
  // `callback` is to call UpdateButtons.
  bool Activate(HWND page, mw::PageListCallback callback);
  void Deactivate();

  // False also when no entry is selected.
  bool Remove();
  void Print(HWND page);
  void UpdateButtons();

 private:
  bool FindWindows(HWND page);
  void DisableButtons() const;
  bool HasEntries();

  mw::Released<MwProblemLogListBox> list_;
  MwItemList* entries_ = nullptr;
  HWND listParent_ = nullptr;
  HWND removeButton_ = nullptr;
  HWND printButton_ = nullptr;
};
