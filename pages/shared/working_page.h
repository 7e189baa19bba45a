// Keeps a page whole while one of its commands pumps messages, as fixes and checks do. Whoever uses it links mservice.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <utility>

#include "interfaces/mservice.h"
#include "support/handle.h"

namespace mw {

// What the object of such a page derives from.
class PageBase {
 public:
  explicit PageBase(HWND window) : window_(window) {}

  // NULL once the page has been deactivated, and the page then tells and asks the user nothing more.
  HWND Window() const { return window_; }
  void ForgetWindow() { window_ = nullptr; }

 private:
  HWND window_;
};

// Holds a DLL's one Page object from ACTIVATE to DEACTIVATE.
template <class Page>
class WorkingPage {
 public:
  void Activate(HWND window) {
    Deactivate();
    page_ = std::make_shared<Page>(window);
  }

  // Work that is running is asked to stop, and keeps the object until it has.
  void Deactivate() {
    if (working_) RequestCancel();
    if (page_) std::exchange(page_, nullptr)->ForgetWindow();
  }

  // Calls work(page), unless there is no page or earlier work is still running.
  template <class Work>
  void Run(Work work) {
    const std::shared_ptr<Page> page = page_;
    if (!page || working_) return;
    working_ = true;
    const ScopeExit done([this] { working_ = false; });
    std::invoke(work, *page);
  }

 private:
  std::shared_ptr<Page> page_;
  bool working_ = false;
};

}  // namespace mw
