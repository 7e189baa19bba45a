// Works the host's window as a user would.
#include "pages/testing/host_driver.h"

#include <commctrl.h>

#include "interfaces/halostage.h"
#include "support/command_line.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::test {
namespace {

Window FindVisibleButton(const Window& parent, std::string_view caption) {
  for (const Window& control : parent.Controls()) {
    if (!control.IsVisible() || !EqualNoCase(control.ClassName(), "Button")) continue;
    if (ReplaceAll(control.Text(), "&", "") == ReplaceAll(caption, "&", "")) return control;
  }
  return Window();
}

void RegisterSuiteOnce() {
  static const int code = Run(QuoteIfNeeded(SuitePath("mwsetup.exe")) + " /quiet").code;
  REQUIRE(code == 0);
}

}  // namespace

HostDriver::HostDriver(const std::string& firstPage) {
  RegisterSuiteOnce();
  REQUIRE(
      Run(QuoteIfNeeded(SuitePath("Mwp32.exe")) + (firstPage.empty() ? "" : " /c:\"Htm=" + firstPage + "\"")).code ==
      0);
  frame_ = WaitForWindowOfClass(halostage::kFrameWindowClass);
  DWORD id = 0;
  GetWindowThreadProcessId(frame_.Get(), &id);
  process_.Reset(OpenProcess(PROCESS_ALL_ACCESS, FALSE, id));
  WaitForNewPage(Window());
}

HostDriver::~HostDriver() {
  if (!process_) return;
  // After a failed test the host may never close by itself.
  constexpr DWORD kClosingTime = 20'000;
  frame_.Close();
  if (WaitForSingleObject(process_.Get(), kClosingTime) != WAIT_OBJECT_0) TerminateProcess(process_.Get(), 1);
  WaitUntil([&] { return !frame_.Exists(); });
}

void HostDriver::Close() {
  frame_.Close();
  REQUIRE(WaitUntil([&] { return WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; }));
  DWORD code = 1;
  GetExitCodeProcess(process_.Get(), &code);
  CHECK(code == 0);
  process_.Reset();
}

Window HostDriver::Page() const { return Window(GetDlgItem(frame_.Get(), halostage::kPageWindowId)); }

std::string HostDriver::Title() const {
  constexpr std::string_view kSeparator = " - ";
  const std::string caption = frame_.Text();
  const size_t at = caption.find(kSeparator);
  return at == caption.npos ? "" : caption.substr(at + kSeparator.size());
}

void HostDriver::WaitForPage(std::string_view title) const {
  const bool came = WaitUntil([&] { return Title() == title && Page().IsVisible(); });
  if (!came) FAIL("the page is \"", Title(), "\", not \"", title, "\"");
}

void HostDriver::WaitForNewPage(const Window& old) const {
  if (!WaitUntil([&] { return Page().Get() != old.Get() && Page().IsVisible(); })) FAIL("no new page came");
  // The host answers only when it pumps messages again, which is after ACTIVATE.
  frame_.Send(WM_NULL);
}

void HostDriver::Open(const std::string& page) const {
  const Window old = Page();
  COPYDATASTRUCT request = {halostage::kShowPageRequest, page.size(), const_cast<char*>(page.data())};
  frame_.Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&request));
  WaitForNewPage(old);
}

void HostDriver::Press(std::string_view caption) const {
  Window button;
  const bool found = WaitUntil([&] {
    button = FindVisibleButton(Page(), caption);
    if (!button.Exists()) button = Tab(caption);
    // A message box that has just been answered keeps the frame disabled for a moment.
    return button.Exists() && frame_.IsEnabled();
  });
  if (!found) FAIL("no button \"", caption, "\" on the page:\n", Text());
  button.Click();
}

void HostDriver::Follow(std::string_view caption, std::string_view title) const {
  const Window old = Page();
  Press(caption);
  WaitForNewPage(old);
  WaitForPage(title);
}

std::string HostDriver::Text() const { return Page().Text() + Page().AllText(); }

void HostDriver::WaitForText(std::string_view text) const {
  if (!WaitUntil([&] { return Text().find(text) != text.npos; })) FAIL("no \"", text, "\" on the page:\n", Text());
}

Window HostDriver::Placeholder(const char* name) const {
  const std::string property = std::string(halostage::kDataPropertyPrefix) + name;
  const Window placeholder(static_cast<HWND>(GetPropA(Page().Get(), property.c_str())));
  if (!placeholder.Exists()) FAIL("the page \"", Title(), "\" has no control ", std::string(name));
  return placeholder;
}

Window HostDriver::Inside(const char* placeholder, const char* className) const {
  Window found;
  const bool came = WaitUntil([&] {
    for (const Window& control : Placeholder(placeholder).Controls()) {
      if (EqualNoCase(control.ClassName(), className)) found = control;
    }
    return found.Exists();
  });
  if (!came) FAIL("no ", std::string(className), " in ", std::string(placeholder));
  return found;
}

Window HostDriver::Tab(std::string_view caption) const {
  return FindVisibleButton(Window(GetDlgItem(frame_.Get(), halostage::kTitleBarWindowId)), caption);
}

std::string HostDriver::Status() const { return frame_.Control(halostage::kStatusTextId).Text(); }

std::optional<int> HostDriver::Progress() const {
  const Window bar = frame_.Control(halostage::kProgressBarId);
  return bar.IsVisible() ? std::optional<int>(bar.Send(PBM_GETPOS)) : std::nullopt;
}

void HostDriver::Key(BYTE key, BYTE held) const {
  SetForegroundWindow(frame_.Get());
  if (held) keybd_event(held, 0, 0, 0);
  keybd_event(key, 0, 0, 0);
  keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
  if (held) keybd_event(held, 0, KEYEVENTF_KEYUP, 0);
}

Window HostDriver::Focus() const {
  const DWORD hostThread = GetWindowThreadProcessId(frame_.Get(), nullptr);
  GUITHREADINFO state = {.cbSize = sizeof state};
  GetGUIThreadInfo(hostThread, &state);
  return Window(state.hwndFocus);
}

}  // namespace mw::test
