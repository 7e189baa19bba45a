// Makes an owner-drawn list box and answers the messages that it sends its parent.
#include "support/listbox/list_box.h"

#include <algorithm>
#include <functional>

#include "support/system.h"
#include "support/window.h"

namespace mw {
namespace {

constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT;
constexpr LONG kHighestRow = 255;

std::optional<LRESULT> AnswerIf(bool handled) { return handled ? std::optional<LRESULT>(TRUE) : std::nullopt; }

// A row is measured once, and the scroll bar may come only with later rows.
RECT ClientLessScrollBar(HWND list) {
  RECT client = {};
  GetClientRect(list, &client);
  if (!(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL)) client.right -= GetSystemMetrics(SM_CXVSCROLL);
  return client;
}

}  // namespace

bool ListBox::Create(HWND parent, const ListBoxOptions& options) {
  RECT client;
  if (Window() || !GetClientRect(parent, &client)) return false;
  HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "listbox", "", kListStyle | options.extraStyle, 0, 0, client.right,
                              client.bottom, parent, nullptr, ThisModule(), nullptr);
  if (!list) return false;
  if (Adopt(list, options)) return true;
  DestroyWindow(list);
  return false;
}

bool ListBox::Adopt(HWND listBox, const ListBoxOptions& options) {
  if (Window()) return false;
  parent_.Detach();
  if (!parent_.Attach(GetParent(listBox), std::bind_front(&ListBox::OnParentMessage, this), options.property)) {
    return false;
  }
  if (!list_.Attach(listBox, std::bind_front(&ListBox::OnListMessage, this), options.property)) {
    parent_.Detach();
    return false;
  }
  options_ = options;
  normalFont_ = CreateListFont(listBox, FW_NORMAL);
  boldFont_ = CreateListFont(listBox, FW_BOLD);
  return true;
}

void ListBox::Destroy() {
  Clear();
  HWND list = Window();
  list_.Detach();
  parent_.Detach();
  if (list) DestroyWindow(list);
  normalFont_.Reset();
  boldFont_.Reset();
}

int ListBox::SelectedIndex() const {
  if (!(options_.extraStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return Send(LB_GETCURSEL);
  int first = -1;
  return Send(LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&first)) == 1 ? first : -1;
}

void ListBox::Redraw() const {
  Send(WM_SETREDRAW, TRUE);
  if (Window()) InvalidateRect(Window(), nullptr, TRUE);
}

LRESULT ListBox::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return Window() ? SendMessageA(Window(), message, wParam, lParam) : LB_ERR;
}

void* ListBox::DataAt(int index) const {
  const LRESULT data = index < 0 ? LB_ERR : Send(LB_GETITEMDATA, index);
  return data == LB_ERR ? nullptr : reinterpret_cast<void*>(data);
}

std::optional<LRESULT> ListBox::OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Window()) return std::nullopt;
  const bool fromList = reinterpret_cast<HWND>(lParam) == Window();
  switch (message) {
    case WM_MEASUREITEM:
      return AnswerIf(OnMeasure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)));
    case WM_DRAWITEM:
      return AnswerIf(OnDraw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)));
    case WM_DELETEITEM:
      return AnswerIf(OnDelete(*reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)));
    case WM_CTLCOLORLISTBOX:
      if (fromList && options_.whiteBackground) return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
      break;
    case WM_COMMAND:
      if (fromList) OnNotify(HIWORD(wParam));
      break;
  }
  return std::nullopt;
}

bool ListBox::OnMeasure(MEASUREITEMSTRUCT& item) {
  if (item.CtlType != ODT_LISTBOX || static_cast<int>(item.CtlID) != GetDlgCtrlID(Window())) return false;
  if (!item.itemData) return true;
  const WindowDc dc(Window());
  const SIZE size = MeasureData(reinterpret_cast<void*>(item.itemData), dc.Get(), ClientLessScrollBar(Window()));
  item.itemWidth = size.cx;
  item.itemHeight = std::clamp(size.cy, 1L, kHighestRow);
  return true;
}

bool ListBox::OnDraw(const DRAWITEMSTRUCT& item) {
  if (item.hwndItem != Window()) return false;
  // An empty list is asked to draw the focus around a row that is not there.
  const bool drawRow =
      static_cast<int>(item.itemID) >= 0 && item.itemData && (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT));
  if (drawRow) DrawData(reinterpret_cast<void*>(item.itemData), item);

  // The rectangle is drawn by inverting, so a change of the focus alone switches it on and off.
  const bool invertFocus = drawRow ? item.itemState & ODS_FOCUS : item.itemAction & ODA_FOCUS;
  if (options_.focusRectangle && invertFocus) DrawFocusRect(item.hDC, &item.rcItem);
  return true;
}

bool ListBox::OnDelete(const DELETEITEMSTRUCT& item) {
  if (item.hwndItem != Window()) return false;
  DeleteData(reinterpret_cast<void*>(item.itemData));
  return true;
}

}  // namespace mw
