// The tabs of the frame's own page, as the pages see them. A tab's id is its command id.
#pragma once

#include "standins/halostage/com_objects.h"
#include "standins/halostage/page_window.h"

namespace mw::halostage {

class TitleBarButtons : public HostObject<IFrameTitleBar> {
 public:
  void Attach(const PageWindow& titleBar);

  HRESULT WINAPI GetButtonIds(WORD** ids, LONG* count) override;
  HRESULT WINAPI GetButtonState(WORD id, WORD* state) override;
  HRESULT WINAPI SetButtonState(WORD id, WORD state) override;

 private:
  std::map<WORD, HWND> buttons_;
};

}  // namespace mw::halostage
