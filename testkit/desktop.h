// Finding, reading and working the windows of any process, as a user would.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace mw::test {

class Window {
 public:
  explicit Window(HWND window = nullptr) : window_(window) {}

  HWND Get() const { return window_; }
  bool Exists() const { return IsWindow(window_); }
  bool IsEnabled() const { return IsWindowEnabled(window_); }
  bool IsVisible() const { return IsWindowVisible(window_); }
  bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
  std::string ClassName() const;
  std::string Text() const;

  // The texts of all visible controls, one a line.
  std::string AllText() const;
  bool Shows(std::string_view text) const { return AllText().find(text) != std::string::npos; }

  // The lines of a list box that keeps strings.
  std::vector<std::string> ListLines() const;

  // Controls at any depth. These two fail the test when there is none; a caption is given without its "&".
  std::vector<Window> Controls() const;
  Window Control(int id) const;
  Window Button(std::string_view caption) const;

  // Clicks a button once it is enabled, and does not wait for what that does.
  void Click() const;
  void Press(int id) const { Control(id).Click(); }
  void Press(std::string_view caption) const { Button(caption).Click(); }

  void SetText(const std::string& text) const;
  void SelectLine(int index) const;  // of a list box, whose parent is told
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void Close() const { PostMessageA(window_, WM_CLOSE, 0, 0); }
  void WaitUntilGone() const;

  // Saves build/screenshots/NAME.png.
  void Screenshot(const std::string& name) const;

 private:
  HWND window_;
};

std::vector<Window> TopWindows();

// The visible top-level window whose title holds `title`. When none comes, the test fails and names those there are.
Window WaitForWindow(std::string_view title);

// A top-level window of that class, visible or not.
Window WaitForWindowOfClass(const char* className);

}  // namespace mw::test
