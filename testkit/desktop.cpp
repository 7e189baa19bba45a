#include "testkit/desktop.h"

#include <doctest/doctest.h>

#include "support/text.h"
#include "support/window.h"
#include "testkit/programs.h"

namespace mw::test {
namespace {

BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<Window>*>(list)->emplace_back(window);
  return TRUE;
}

// Unlike Window::Text, this does not wait for a thread that is busy.
std::string TitleOf(const Window& window) {
  char title[512];
  return std::string(title, GetWindowTextA(window.Get(), title, sizeof title));
}

}  // namespace

std::string Window::ClassName() const {
  char name[256];
  return std::string(name, GetClassNameA(window_, name, sizeof name));
}

std::string Window::Text() const { return WindowText(window_); }

std::string Window::AllText() const {
  std::vector<std::string> lines;
  for (const Window& control : Controls()) {
    std::string text = control.IsVisible() ? control.Text() : "";
    if (!text.empty()) lines.push_back(std::move(text));
  }
  return Join(lines, "\n");
}

std::vector<std::string> Window::ListLines() const {
  std::vector<std::string> lines;
  for (LRESULT index = 0, count = Send(LB_GETCOUNT); index < count; ++index) {
    // Only the wide message carries a line from another process.
    std::wstring line(SendMessageW(window_, LB_GETTEXTLEN, index, 0) + sizeof(DWORD), L'\0');
    SendMessageW(window_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line.data()));
    lines.push_back(Narrow(line.c_str()));
  }
  return lines;
}

std::vector<Window> Window::Controls() const {
  std::vector<Window> controls;
  if (window_) EnumChildWindows(window_, Collect, reinterpret_cast<LPARAM>(&controls));
  return controls;
}

Window Window::Control(int id) const {
  if (const HWND child = GetDlgItem(window_, id)) return Window(child);
  for (const Window& control : Controls()) {
    if (GetDlgCtrlID(control.Get()) == id) return control;
  }
  FAIL("no control ", id, " in \"", Text(), "\"");
  return Window();
}

Window Window::Button(std::string_view caption) const {
  for (const Window& control : Controls()) {
    if (!control.IsVisible() || !EqualNoCase(control.ClassName(), "Button")) continue;
    if (ReplaceAll(control.Text(), "&", "") == caption) return control;
  }
  FAIL("no button \"", caption, "\" among:\n", AllText());
  return Window();
}

void Window::Click() const {
  if (!WaitUntil([&] { return IsEnabled() && IsVisible(); })) FAIL("\"", Text(), "\" cannot be clicked");
  PostMessageA(window_, BM_CLICK, 0, 0);
}

void Window::SetText(const std::string& text) const { Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); }

void Window::SelectLine(int index) const {
  Send(LB_SETCURSEL, index);
  const WPARAM notice = MAKEWPARAM(GetDlgCtrlID(window_), LBN_SELCHANGE);
  SendMessageA(GetParent(window_), WM_COMMAND, notice, reinterpret_cast<LPARAM>(window_));
}

LRESULT Window::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return SendMessageA(window_, message, wParam, lParam);
}

void Window::WaitUntilGone() const {
  if (!WaitUntil([&] { return !Exists(); })) FAIL("\"", Text(), "\" stays open, showing:\n", AllText());
}

void Window::Screenshot(const std::string& name) const {
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // Nothing tells when the painting has reached the display.
  constexpr DWORD kPaintingTime = 1000;
  WaitUntil([] { return false; }, kPaintingTime);
  RECT area{};
  GetWindowRect(window_, &area);
  const Outcome saved = OnHost(Format(R"(/usr/bin/python3 -B "$ROOT/tools/display.py" '%s' %ld %ld %ld %ld)",
                                      name.c_str(), area.left, area.top, area.right, area.bottom));
  if (saved.code != 0) FAIL_CHECK("no screenshot: ", saved.output);
}

std::vector<Window> TopWindows() {
  std::vector<Window> windows;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

Window WaitForWindow(std::string_view title) {
  Window found;
  std::vector<std::string> others;
  const bool appeared = WaitUntil([&] {
    others.clear();
    for (const Window& window : TopWindows()) {
      if (!window.IsVisible()) continue;
      others.push_back(TitleOf(window));
      if (others.back().find(title) == std::string::npos) continue;
      found = window;
      return true;
    }
    return false;
  });
  if (!appeared) FAIL("no window \"", title, "\" among: ", Join(others, ", "));
  return found;
}

Window WaitForWindowOfClass(const char* className) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindWindowA(className, nullptr)) != nullptr; });
  if (!found) FAIL("no window of the class ", std::string(className));
  return Window(found);
}

}  // namespace mw::test
