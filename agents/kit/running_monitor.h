// For the tests of the monitors: one that runs, and whose ticks the test gives.
#pragma once

#include "agents/kit/alert_ids.h"
#include "agents/kit/monitor.h"
#include "testkit/testkit.h"

namespace mw::test {

class RunningMonitor {
 public:
  RunningMonitor(const std::string& program, const char* windowClass)
      : program_(program), window_(WaitForWindowOfClass(windowClass)) {}

  void Reload() const { window_.Send(WM_RELOAD_SETTINGS); }

  // The lines of the alert that is open after a tick; none without one.
  std::vector<std::string> Tick() const {
    window_.Send(WM_TIMER, kMonitorTimerId);
    return Alert().Exists() ? Alert().Control(IDC_ALERT_LIST).ListLines() : std::vector<std::string>();
  }

  Window Alert() const {
    for (const Window& window : TopWindows()) {
      if (GetWindow(window.Get(), GW_OWNER) == window_.Get() && GetDlgItem(window.Get(), IDC_ALERT_LIST)) return window;
    }
    return Window();
  }

  void CloseAlert() const { Alert().Send(WM_COMMAND, IDC_ALERT_CLOSE); }

 private:
  RunningProgram program_;
  Window window_;
};

}  // namespace mw::test
