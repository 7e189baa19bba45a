// A window with a placeholder in it, for testing a list box without the page or dialog that would hold it.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "testkit/desktop.h"

namespace mw::test {

class ListHolder {
 public:
  using Notice = std::pair<HWND, int>;

  ListHolder() { notices_.clear(); }
  ListHolder(const ListHolder&) = delete;
  ListHolder& operator=(const ListHolder&) = delete;
  ~ListHolder() { DestroyWindow(page_); }

  HWND Page() const { return page_; }
  HWND Placeholder() const { return placeholder_; }
  Window List() const { return Window(GetWindow(placeholder_, GW_CHILD)); }

  // Whether the placeholder is empty again, with its own procedure and without the property.
  bool IsAsAtFirst(const char* property) const {
    return !List().Exists() && GetWindowLongA(placeholder_, GWL_WNDPROC) == procedure_ &&
           !GetPropA(placeholder_, property);
  }

  // A notification function for the list, and the calls that it has had since they were last taken.
  static void WINAPI Callback(HWND window, int code) { notices_.emplace_back(window, code); }
  std::vector<Notice> TakeNotices() const { return std::exchange(notices_, {}); }

 private:
  static HWND Make(DWORD style, HWND parent) {
    constexpr int kSide = 400;
    return CreateWindowA("Static", "", style, 0, 0, kSide, kSide, parent, nullptr, nullptr, nullptr);
  }

  static inline std::vector<Notice> notices_;

  HWND page_ = Make(WS_POPUP, nullptr);
  HWND placeholder_ = Make(WS_CHILD | WS_VISIBLE, page_);
  LONG procedure_ = GetWindowLongA(placeholder_, GWL_WNDPROC);
};

}  // namespace mw::test
