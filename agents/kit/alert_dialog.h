// The modeless dialog in which a monitor lists what it has found.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/window.h"

namespace mw {

class AlertDialog : public Dialog {
 public:
  // Gets every button but the one that closes the alert.
  using ButtonHandler = std::function<void(int id)>;

  explicit AlertDialog(ButtonHandler onButton) : onButton_(std::move(onButton)) {}

  // Shows the module's alert template in the middle of the screen, with one line for each finding.
  bool ShowAlertDialog(HWND owner, HMODULE resourceModule, const std::vector<std::string>& findings);

 private:
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(int id, int notification) override;
  void CenterOnScreen() const;

  ButtonHandler onButton_;
};

}  // namespace mw
