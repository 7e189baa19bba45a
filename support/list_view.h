// A list-view control in report style.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace mw {

class ListView {
 public:
  explicit ListView(HWND window = nullptr) : window_(window) {}

  HWND Get() const { return window_; }
  int Count() const { return ListView_GetItemCount(window_); }

  void SetStyles(DWORD extendedStyles) const { ListView_SetExtendedListViewStyle(window_, extendedStyles); }
  void SetSmallImages(HIMAGELIST images) const { Send(LVM_SETIMAGELIST, LVSIL_SMALL, images); }

  void AddColumn(int index, std::string title) const {
    const LVCOLUMNA column{.mask = LVCF_TEXT | LVCF_SUBITEM, .pszText = title.data(), .iSubItem = index};
    Send(LVM_INSERTCOLUMNA, index, &column);
  }

  // As wide as their contents, and never narrower than their titles.
  void FitColumns(int count) const {
    constexpr int kTitleMargins = 16;
    for (int index = 0; index < count; ++index) {
      char title[MAX_PATH] = "";
      LVCOLUMNA column{.mask = LVCF_TEXT | LVCF_WIDTH, .pszText = title, .cchTextMax = sizeof title};
      ListView_SetColumnWidth(window_, index, LVSCW_AUTOSIZE);
      Send(LVM_GETCOLUMNA, index, &column);
      const int least = Send(LVM_GETSTRINGWIDTHA, 0, title) + kTitleMargins;
      if (column.cx < least) ListView_SetColumnWidth(window_, index, least);
    }
  }

  // Appends an item and gives its index. With LPSTR_TEXTCALLBACK the parent is asked for the text.
  int AddItem(const char* text, int image = 0, LPARAM data = 0) const {
    const LVITEMA item{.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM,
                       .iItem = Count(),
                       .pszText = const_cast<char*>(text),
                       .iImage = image,
                       .lParam = data};
    return Send(LVM_INSERTITEMA, 0, &item);
  }

  void SetText(int index, int column, std::string text) const {
    const LVITEMA item{.iSubItem = column, .pszText = text.data()};
    Send(LVM_SETITEMTEXTA, index, &item);
  }

  LPARAM DataOf(int index) const {
    LVITEMA item{.mask = LVIF_PARAM, .iItem = index};
    Send(LVM_GETITEMA, 0, &item);
    return item.lParam;
  }

  bool IsTicked(int index) const { return ListView_GetItemState(window_, index, LVIS_STATEIMAGEMASK) == kTicked; }
  void SetTicked(int index, bool ticked) const { SetState(index, ticked ? kTicked : kUnticked, LVIS_STATEIMAGEMASK); }

  // Adds an item to the selection, and gives it the focus.
  void Select(int index) const { SetState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }

  // -1 when there is no further one.
  int NextSelected(int after = -1) const { return ListView_GetNextItem(window_, after, LVNI_SELECTED); }

 private:
  static constexpr UINT kUnticked = INDEXTOSTATEIMAGEMASK(1);
  static constexpr UINT kTicked = INDEXTOSTATEIMAGEMASK(2);

  LRESULT Send(UINT message, WPARAM index, const void* data) const {
    return SendMessageA(window_, message, index, reinterpret_cast<LPARAM>(data));
  }

  void SetState(int index, UINT state, UINT mask) const {
    const LVITEMA item{.state = state, .stateMask = mask};
    Send(LVM_SETITEMSTATE, index, &item);
  }

  HWND window_;
};

}  // namespace mw
