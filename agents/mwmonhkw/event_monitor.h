// The running event monitor: its hook, and what it does when a program starts.
#pragma once

#include <optional>
#include <string>

#include "agents/kit/hidden_window.h"
#include "agents/mwmonhkw/launch_notice.h"
#include "support/handle.h"

namespace eventmon {

// Empty when the undo component is not registered.
std::string UndoSharedFolder();

class EventMonitor : mw::HiddenWindow {
 public:
  ~EventMonitor() override;

  // Installs the hook and makes the window; false when there is no window.
  bool Open();

  // Until the window is closed.
  int Run();

 private:
  void InstallLaunchHook();
  // Whether it has started the install monitor for the program.
  bool OnLaunchNotice(const LaunchNotice& notice);
  bool StartInstallMonitorFor(const std::string& name, DWORD processId) const;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  mw::Module hookLibrary_;
  HHOOK hook_ = nullptr;
  std::optional<DWORD> quietSince_;
};

}  // namespace eventmon
