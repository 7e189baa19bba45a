// The object behind MwLmaListBox.
#pragma once

#include <string>

#include "interfaces/mwprbmgr.h"
#include "pages/mwlmalb/mwlmalb.h"
#include "pages/shared/page_list.h"

// A row without an entry is the notice of an empty list.
struct IgnoredRow {
  MwIgnoreEntry* entry = nullptr;
  std::string dates;
  std::string text;
};

class IgnoredRows : public mw::PageList<IgnoredRow> {
 public:
  // False when the list is full.
  bool AddEntry(MwIgnoreEntry& entry);

 private:
  SIZE Measure(const IgnoredRow& row, HDC dc, const RECT& client) override;
  void Draw(const IgnoredRow& row, const DRAWITEMSTRUCT& item) override;
};

class LmaListBox final : public MwLmaListBox {
 public:
  void Release() override { delete this; }
  int Create(HWND parent, mw::PageListCallback callback) override;
  int RemoveSelected() override;
  int IsEntrySelected() override;
  int ResetContent() override;
  int Populate() override;

 private:
  MwIgnoreList* IgnoreList();

  MwIgnoreList* ignoreList_ = nullptr;
  IgnoredRows rows_;
};
