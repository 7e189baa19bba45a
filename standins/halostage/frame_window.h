// The host's top-level window: the title bar above, the page in the middle, the status area below.
#pragma once

#include <string>

#include "standins/halostage/theme.h"
#include "support/window.h"

namespace mw::halostage {

// What the frame reports. These may come while a page is at work and pumps messages.
class FrameEvents {
 public:
  virtual void OnCloseRequest() = 0;
  virtual void OnPageRequest(const std::string& page) = 0;

 protected:
  ~FrameEvents() = default;
};

class FrameWindow : public CustomWindow {
 public:
  FrameWindow(FrameEvents& events, const Fonts& fonts) : events_(events), fonts_(fonts) {}

  // Creates the window, hidden, in the middle of the screen.
  bool Open(const std::string& title, int titleBarHeight);

  RECT TitleBarArea() const;
  RECT PageArea() const;

  // Both show at once, since the caller may be too busy to pump messages.
  void SetBusy(bool busy);
  void SetStatus(const std::string& text, int percent);

  // Gives the focus to the page's first control; the second does so only when no usable control has it.
  void FocusPage() const;
  void RepairFocus() const;

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  HWND AddStatusControl(const char* className, DWORD style, int id) const;
  void Arrange() const;
  void OnActivate(bool active);
  void OnCopyData(const COPYDATASTRUCT& data);

  FrameEvents& events_;
  const Fonts& fonts_;
  int titleBarHeight_ = 0;
  HWND statusText_ = nullptr;
  HWND progressBar_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool busy_ = false;
};

}  // namespace mw::halostage
