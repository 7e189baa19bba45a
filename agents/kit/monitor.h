// The skeleton of a monitor: one hidden instance that checks once a minute and raises an alert. A monitor program is a
// MonitorSpec, a class derived from Monitor, and a WinMain that calls Run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "agents/kit/agent_event.h"
#include "agents/kit/alert_dialog.h"
#include "agents/kit/hidden_window.h"
#include "support/handle.h"

// Sent to a monitor's hidden window: read the settings again.
inline constexpr UINT WM_RELOAD_SETTINGS = WM_USER + 0x9000;

namespace mw {

inline constexpr UINT_PTR kMonitorTimerId = 1;

struct MonitorSpec {
  AgentEventSpec event;
  const char* windowClass;
  int propertiesPage;
  // The DLL with the alert's template and the texts; null when the program carries them itself.
  const char* resourceLibrary = nullptr;
  // What "/STOP" sends to the running instance.
  UINT stopMessage = WM_CLOSE;
  // False for a monitor that keeps the settings that it started with, whatever "/UPDATE" says.
  bool reloadsSettings = true;
};

class Monitor : public HiddenWindow {
 public:
  // Registers the event, acts on /REGISTER, /UNREGISTER, /PROPERTIES, /STOP and /UPDATE, and without any of those
  // monitors until it is stopped. Returns the program's exit code.
  int Run(std::string_view commandLine);

 protected:
  explicit Monitor(const MonitorSpec& spec);

  // Runs before the first check, and again on WM_RELOAD_SETTINGS.
  virtual void LoadSettings() = 0;

  // Runs on each tick while no alert is open. Returns the lines of the alert; none when all is well.
  virtual std::vector<std::string> Check() = 0;

  // A button of the alert other than the kit's two.
  virtual void OnAlertButton(int /*id*/) {}

  // For "/PROPERTIES" and the alert's button. An override can report a failure of LaunchPropertiesPage.
  virtual void ShowProperties();

  HMODULE Resources() const { return resources_; }
  HWND AlertWindow() const { return alert_.Window(); }

 private:
  bool LoadResources();
  bool ActOnSwitches(std::string_view commandLine);
  bool TalkToRunningInstance(std::string_view commandLine) const;
  int Watch();
  void Tick();
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  MonitorSpec spec_;
  Module resourceLibrary_;
  HMODULE resources_ = nullptr;
  AlertDialog alert_;
};

}  // namespace mw
