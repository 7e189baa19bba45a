// The window that stands for a control of a page.
#include "standins/halostage/control_window.h"

#include <algorithm>

#include "standins/halostage/button_painter.h"
#include "support/system.h"

namespace mw::halostage {
namespace {

constexpr char kPlaceholderClass[] = "HalostagePlaceholder";

bool IsListBox(HWND window) {
  char name[sizeof "ListBox" + 1] = "";
  GetClassNameA(window, name, sizeof name);
  return EqualNoCase(name, "ListBox");
}

// A list box asks for a row's height only when the row is added, but rows that wrap depend on the list's width.
void MeasureRowsAgain(HWND placeholder, HWND list) {
  constexpr UINT kTallestRow = 255;
  if (!IsListBox(list) || !(GetWindowLongA(list, GWL_STYLE) & LBS_OWNERDRAWVARIABLE)) return;
  for (LRESULT row = 0, count = SendMessageA(list, LB_GETCOUNT, 0, 0); row < count; ++row) {
    MEASUREITEMSTRUCT item = {.CtlType = ODT_LISTBOX,
                              .CtlID = static_cast<UINT>(GetDlgCtrlID(list)),
                              .itemID = static_cast<UINT>(row),
                              .itemData = static_cast<ULONG_PTR>(SendMessageA(list, LB_GETITEMDATA, row, 0))};
    SendMessageA(placeholder, WM_MEASUREITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    if (item.itemHeight > 0) SendMessageA(list, LB_SETITEMHEIGHT, row, std::min(item.itemHeight, kTallestRow));
  }
  InvalidateRect(list, nullptr, TRUE);
}

// No object stands behind a placeholder: its user data belongs to the page.
LRESULT CALLBACK PlaceholderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND content = GetWindow(window, GW_CHILD);
  if (message == WM_SIZE && content) {
    MoveWindow(content, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    MeasureRowsAgain(window, content);
  } else if (message == WM_PARENTNOTIFY && LOWORD(wParam) == WM_CREATE) {
    const auto created = reinterpret_cast<HWND>(lParam);
    if (IsListBox(created)) SetWindowLongA(created, GWL_STYLE, GetWindowLongA(created, GWL_STYLE) | WS_TABSTOP);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

const char* PlaceholderClass() {
  static const WNDCLASSA windowClass = {.lpfnWndProc = PlaceholderProcedure,
                                        .hInstance = ThisModule(),
                                        .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                                        .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                        .lpszClassName = kPlaceholderClass};
  [[maybe_unused]] static const ATOM registered = RegisterClassA(&windowClass);
  return kPlaceholderClass;
}

struct WindowKind {
  const char* className;
  DWORD style;
  DWORD extendedStyle = 0;
};

WindowKind WindowKindOf(const ControlDescription& control) {
  switch (control.kind) {
    case ControlKind::Window:
      return {PlaceholderClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ControlKind::Text:
    case ControlKind::Heading:
    case ControlKind::Title:
      return {"Static", static_cast<DWORD>(control.noPrefix ? SS_NOPREFIX : SS_LEFT)};
    case ControlKind::Icon:
      return {"Static", SS_ICON};
    case ControlKind::CheckBox:
      return {"Button", BS_AUTOCHECKBOX | WS_TABSTOP};
    default:
      return {"Button", BS_OWNERDRAW | WS_TABSTOP};
  }
}

// Moves the two edges of a control along one axis by what the OBJECT has grown.
void FollowAnchors(LONG& from, LONG& to, bool holdsFrom, bool holdsTo, LONG growth) {
  if (!holdsFrom) from += growth;
  if (holdsTo) to += growth;
}

}  // namespace

HWND CreateControlWindow(HWND page, int id, const ControlDescription& control, const Fonts& fonts) {
  const WindowKind kind = WindowKindOf(control);
  const DWORD style = kind.style | WS_CHILD | (control.hidden ? 0 : WS_VISIBLE) | (control.disabled ? WS_DISABLED : 0);
  const HWND window = CreateWindowExA(kind.extendedStyle, kind.className, control.text.c_str(), style, 0, 0, 0, 0, page,
                                      reinterpret_cast<HMENU>(id), ThisModule(), nullptr);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(StyleOf(control.kind))), FALSE);
  if (control.kind == ControlKind::Icon) {
    SendMessageA(window, STM_SETICON, reinterpret_cast<WPARAM>(FindIcon(control.image)), 0);
  }
  return window;
}

RECT PlaceControl(const ControlDescription& control, SIZE designed, const RECT& object) {
  RECT area = {control.x, control.y, control.x + control.width, control.y + control.height};
  const Anchors& anchors = control.anchors;
  FollowAnchors(area.left, area.right, anchors.left, anchors.right, object.right - object.left - designed.cx);
  FollowAnchors(area.top, area.bottom, anchors.top, anchors.bottom, object.bottom - object.top - designed.cy);
  OffsetRect(&area, object.left, object.top);
  return area;
}

}  // namespace mw::halostage
