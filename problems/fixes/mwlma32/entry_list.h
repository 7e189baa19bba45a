// The list box of the ignored problems: two columns of dates, then the wrapped description.
#pragma once

#include <windows.h>

#include "problems/fixes/mwlma32/ignore_list.h"
#include "support/listbox/list_box.h"

class EntryList final : public mw::RowList<EntryTexts> {
 public:
  // Takes the dialog's list box over and measures the date columns in `font`.
  bool Open(HWND listBox, HFONT font);

  int DisabledWidth() const { return disabledWidth_; }
  int DatesWidth() const { return disabledWidth_ + expirationWidth_; }

 private:
  SIZE Measure(const EntryTexts& entry, HDC dc, const RECT& client) override;
  void Draw(const EntryTexts& entry, const DRAWITEMSTRUCT& item) override;

  HFONT font_ = nullptr;
  int disabledWidth_ = 0;
  int expirationWidth_ = 0;
};
