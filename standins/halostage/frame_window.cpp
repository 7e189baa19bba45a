// The host's top-level window.
#include "standins/halostage/frame_window.h"

#include <commctrl.h>

#include <algorithm>

#include "interfaces/halostage.h"
#include "standins/halostage/button_painter.h"
#include "standins/halostage/page_window.h"

namespace mw::halostage {
namespace {

constexpr SIZE kPreferredSize = {780, 600};
// What a screen of 640 by 480 leaves beside a task bar.
constexpr POINT kSmallestSize = {640, 450};
constexpr int kStatusHeight = 28;
constexpr int kStatusPadding = 6;
constexpr int kStatusMargin = 24;
constexpr int kProgressWidth = 180;

void Move(HWND window, const RECT& area) {
  MoveWindow(window, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

}  // namespace

bool FrameWindow::Open(const std::string& title, int titleBarHeight) {
  titleBarHeight_ = titleBarHeight;
  RECT screen{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
  if (!Create({.className = kFrameWindowClass,
               .title = title,
               .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
               .width = std::min(kPreferredSize.cx, screen.right - screen.left),
               .height = std::min(kPreferredSize.cy, screen.bottom - screen.top),
               .icon = FindIcon("Application"),
               .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)})) {
    return false;
  }
  InitCommonControls();
  statusText_ = AddStatusControl("Static", WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, kStatusTextId);
  progressBar_ = AddStatusControl(PROGRESS_CLASSA, 0, kProgressBarId);
  CenterWindow(Window());
  Arrange();
  return true;
}

HWND FrameWindow::AddStatusControl(const char* className, DWORD style, int id) const {
  const HWND control = CreateWindowExA(0, className, "", WS_CHILD | style, 0, 0, 0, 0, Window(),
                                       reinterpret_cast<HMENU>(id), ThisModule(), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.For(TextStyle::Body)), FALSE);
  return control;
}

RECT FrameWindow::TitleBarArea() const { return {0, 0, PageArea().right, titleBarHeight_}; }

RECT FrameWindow::PageArea() const {
  RECT client{};
  GetClientRect(Window(), &client);
  return {0, titleBarHeight_, client.right, client.bottom - kStatusHeight};
}

void FrameWindow::Arrange() const {
  if (IsIconic(Window())) return;
  const RECT page = PageArea();
  Move(GetDlgItem(Window(), kTitleBarWindowId), TitleBarArea());
  Move(GetDlgItem(Window(), kPageWindowId), page);

  const int top = page.bottom + kStatusPadding;
  const int bottom = page.bottom + kStatusHeight - kStatusPadding;
  const int barLeft = page.right - kStatusMargin - kProgressWidth;
  Move(statusText_, {kStatusMargin, top, barLeft - kStatusPadding, bottom});
  Move(progressBar_, {barLeft, top, barLeft + kProgressWidth, bottom});
}

void FrameWindow::SetBusy(bool busy) {
  busy_ = busy;
  ShowWindow(progressBar_, busy ? SW_SHOW : SW_HIDE);
  RedrawWindow(Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void FrameWindow::SetStatus(const std::string& text, int percent) {
  if (text != WindowText(statusText_)) SetWindowTextA(statusText_, text.c_str());
  SendMessageA(progressBar_, PBM_SETPOS, percent, 0);
  ShowWindow(progressBar_, busy_ || percent > 0 ? SW_SHOW : SW_HIDE);
  UpdateWindow(statusText_);
  UpdateWindow(progressBar_);
}

void FrameWindow::RepairFocus() const {
  if (!IsChild(Window(), GetFocus()) || !IsUsable(GetFocus())) FocusPage();
}

void FrameWindow::FocusPage() const {
  if (GetActiveWindow() != Window() || IsIconic(Window()) || !IsWindowEnabled(Window())) return;
  const HWND page = GetDlgItem(Window(), kPageWindowId);
  const HWND first = page ? GetNextDlgTabItem(page, nullptr, FALSE) : nullptr;
  const bool takesFocus = first && IsUsable(first) && (GetWindowLongA(first, GWL_STYLE) & WS_TABSTOP);
  SetFocus(takesFocus ? first : page);
}

void FrameWindow::OnActivate(bool active) {
  if (!active) {
    if (IsChild(Window(), GetFocus())) lastFocus_ = GetFocus();
    return;
  }
  if (IsChild(Window(), lastFocus_) && !IsIconic(Window())) SetFocus(lastFocus_);
  RepairFocus();
}

void FrameWindow::OnCopyData(const COPYDATASTRUCT& data) {
  if (data.dwData != kShowPageRequest || !data.lpData) return;
  events_.OnPageRequest(std::string(FieldText(static_cast<const char*>(data.lpData), data.cbData)));
}

LRESULT FrameWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Arrange();
      return 0;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = kSmallestSize;
      return 0;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_SETCURSOR:
      if (!busy_ || LOWORD(lParam) != HTCLIENT) break;
      SetCursor(LoadCursorA(nullptr, IDC_APPSTARTING));
      return TRUE;
    case WM_COPYDATA:
      OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return TRUE;
    case WM_QUERYENDSESSION:
      return !busy_;  // not in the middle of a fix
    case WM_CLOSE:
      events_.OnCloseRequest();
      return 0;
  }
  return CustomWindow::OnMessage(message, wParam, lParam);
}

}  // namespace mw::halostage
