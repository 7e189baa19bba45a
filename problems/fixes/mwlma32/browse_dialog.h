// The dialog "Problems To Be Ignored", in which the user takes problems off the ignore list.
#pragma once

#include <windows.h>

#include "problems/fixes/mwlma32/entry_list.h"
#include "support/window.h"

class BrowseDialog final : public mw::Dialog {
 private:
  bool OnInit() override;
  void OnCommand(int id, int notification) override;

  void PlaceHeading(int id, int offset);
  void Fill(MwItemList& entries);
  void Reactivate();

  EntryList list_;
};
