// A dialog that is a program's main window, and so has an icon and can be minimised.
#pragma once

#include "support/window.h"

namespace mw {

// A class that overrides OnMessage passes on to this one what it does not handle.
class MainDialog : public Dialog {
 protected:
  explicit MainDialog(UINT icon);

  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PaintIcon() const;

  HICON icon_;
};

}  // namespace mw
