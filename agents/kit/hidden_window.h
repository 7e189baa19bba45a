// The window of an agent that is never shown, and by whose class a second start finds the first.
#pragma once

#include "support/window.h"

namespace mw {

class HiddenWindow : public CustomWindow {
 protected:
  // The window and its class go away with the object.
  bool CreateMonitorWindow(const char* className, UINT classStyle = CS_NOCLOSE | CS_BYTEALIGNCLIENT) {
    constexpr int kOffScreen = 10000;
    return Create(
        {.className = className, .x = kOffScreen, .y = kOffScreen, .width = 1, .height = 1, .classStyle = classStyle});
  }
};

}  // namespace mw
