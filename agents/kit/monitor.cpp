// The skeleton of a monitor.
#include "agents/kit/monitor.h"

#include "agents/kit/agent_program.h"
#include "agents/kit/alert_ids.h"
#include "support/instance_lock.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr UINT kTickMilliseconds = 60'000;
constexpr int kTimerAttempts = 21;
// A monitor answers at once unless it hangs; the system counts a window as hung after 5 seconds without an answer.
constexpr UINT kAnswerMilliseconds = 5000;

void Tell(HWND running, UINT message) {
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(running, message, 0, 0, SMTO_ABORTIFHUNG, kAnswerMilliseconds, &answer);
}

}  // namespace

Monitor::Monitor(const MonitorSpec& spec)
    : spec_(spec), alert_([this](int id) { id == IDC_ALERT_PROPERTIES ? ShowProperties() : OnAlertButton(id); }) {}

int Monitor::Run(std::string_view commandLine) {
  const bool hasResources = LoadResources();
  const bool hadOtherJob = ActOnSwitches(commandLine);
  if (!hasResources || hadOtherJob) return 0;
  {
    const InstanceLock lock(spec_.windowClass);
    if (TalkToRunningInstance(commandLine) || !CreateMonitorWindow(spec_.windowClass)) return 0;
  }
  return Watch();
}

void Monitor::ShowProperties() { LaunchPropertiesPage(spec_.propertiesPage); }

bool Monitor::LoadResources() {
  if (!spec_.resourceLibrary) {
    resources_ = ThisModule();
    return true;
  }
  resourceLibrary_.Reset(LoadLibraryA(spec_.resourceLibrary));
  resources_ = resourceLibrary_.Get();
  if (resources_) return true;
  const std::string text = Format("Error: Unable to load %s.  Please Reinstall Mendwell", spec_.resourceLibrary);
  MessageBoxA(nullptr, text.c_str(), "Error", MB_OK | MB_TOPMOST);
  return false;
}

// Returns whether one of the switches gave this start a job other than monitoring.
bool Monitor::ActOnSwitches(std::string_view commandLine) {
  const bool registers = HasSwitch(commandLine, "/REGISTER");
  const bool unregisters = HasSwitch(commandLine, "/UNREGISTER");
  const bool showsProperties = HasSwitch(commandLine, "/PROPERTIES");
  RegisterAgentEvent(spec_.event, resources_, registers ? ExistingSchedule::Overwrite : ExistingSchedule::Keep);
  if (unregisters) UnregisterAgentEvent(spec_.event);
  if (showsProperties) ShowProperties();
  return registers || unregisters || showsProperties;
}

// Returns whether this start is done: another instance runs, or the switches were meant for one.
bool Monitor::TalkToRunningInstance(std::string_view commandLine) const {
  const HWND running = FindWindowA(spec_.windowClass, nullptr);
  const bool stops = HasSwitch(commandLine, "/STOP");
  const bool updates = HasSwitch(commandLine, "/UPDATE");
  if (running && stops) Tell(running, spec_.stopMessage);
  if (running && updates && spec_.reloadsSettings) Tell(running, WM_RELOAD_SETTINGS);
  return running || stops || updates;
}

int Monitor::Watch() {
  UpdateWindow(Window());
  for (int attempt = 0; attempt < kTimerAttempts; ++attempt) {
    if (SetTimer(Window(), kMonitorTimerId, kTickMilliseconds, nullptr)) break;
  }

  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (AlertWindow() && IsDialogMessageA(AlertWindow(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

void Monitor::Tick() {
  if (AlertWindow()) return;
  const std::vector<std::string> findings = Check();
  if (!findings.empty()) alert_.ShowAlertDialog(Window(), resources_, findings);
}

LRESULT Monitor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      LoadSettings();
      return 0;
    case WM_RELOAD_SETTINGS:
      if (spec_.reloadsSettings) LoadSettings();
      return 0;
    case WM_TIMER:
      Tick();
      return 0;
    case WM_DESTROY:
      KillTimer(Window(), kMonitorTimerId);
      PostQuitMessage(0);
      return 0;
    default:
      return HiddenWindow::OnMessage(message, wParam, lParam);
  }
}

}  // namespace mw
