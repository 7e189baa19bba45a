// The system's web browser control.
#pragma once

#include <ocidl.h>

#include <functional>

#include "support/com.h"

namespace webprint {

// Where the system has no such control, nothing loads and there is no document.
class CWebBrowser {
 public:
  // Embeds the control in `window`. `onLoaded` is called for each page that has arrived.
  CWebBrowser(HWND window, std::function<void()> onLoaded);
  CWebBrowser(const CWebBrowser&) = delete;
  CWebBrowser& operator=(const CWebBrowser&) = delete;
  ~CWebBrowser();

  // Returns whether loading has begun.
  bool Navigate(BSTR path) const;
  mw::ComPtr<IDispatch> Document() const;

 private:
  void Embed(HWND window) const;
  void Listen(std::function<void()> onLoaded);

  mw::ComPtr<IDispatch> control_;
  mw::ComPtr<IConnectionPoint> events_;
  DWORD connection_ = 0;
};

}  // namespace webprint
