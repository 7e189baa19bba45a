// A child dialog whose one control fills a placeholder of a page.
#pragma once

#include "support/window.h"

namespace mw {

class EmbeddedDialog : public Dialog {
 public:
  // Replaces the dialog that was open before. False when `placeholder` is no window or the template is missing.
  bool Open(UINT templateId, HWND placeholder);
  void Close();

  // Null while the dialog is not open.
  HWND Control() const { return Window() ? GetWindow(Window(), GW_CHILD) : nullptr; }

 private:
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Enter and Esc do not end such a dialog.
  void OnCommand(int /*id*/, int /*notification*/) override {}
};

}  // namespace mw
