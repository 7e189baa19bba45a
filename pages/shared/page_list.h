// What the lists of the undo, log and ignored-problems pages have in common. Link listbox.
#pragma once

#include <windows.h>

#include <string>

#include "pages/shared/page.h"
#include "support/listbox/list_box.h"
#include "support/system.h"

namespace mw {

// A row with nothing but its `text` stands in an empty list.
template <class Row>
class PageList : public RowList<Row> {
 public:
  // `property` holds `object` on the data window for as long as the list lives.
  bool Open(HWND dataWindow, const char* property, void* object, PageListCallback callback) {
    const ListBoxOptions options = {.property = {property, object}, .whiteBackground = true};
    if (!Guarded(false, [&] { return this->Create(dataWindow, options); })) return false;
    callback_ = callback;
    return true;
  }

  // Runs `addRows`, which is false after a failure; then selects the first row and tells the page.
  template <class AddRows>
  bool Populate(UINT noEntriesId, AddRows addRows) {
    if (!this->Window()) return false;
    this->SuspendDrawing();
    const int before = this->Count();
    const bool added = Guarded(false, [&] { return addRows() && (this->Count() > before || AddNotice(noEntriesId)); });
    if (added) this->Select(0);
    this->Redraw();
    if (added && callback_) callback_(GetParent(this->Parent()), kListSelectionChanged);
    return added;
  }

 private:
  bool AddNotice(UINT textId) {
    const std::string text = LoadText(textId);
    return this->Add({.text = text.empty() ? "No entries available." : text}) >= 0;
  }

  void OnNotify(int code) override {
    if (callback_ && (code == kListSelectionChanged || code == kListDoubleClick)) callback_(this->Parent(), code);
  }

  PageListCallback callback_ = nullptr;
};

}  // namespace mw
