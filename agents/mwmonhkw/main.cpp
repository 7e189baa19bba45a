// MWMONHKW: has the install monitor watch the setup programs and applets that the user has ticked.
#include <optional>

#include "agents/kit/agent_event.h"
#include "agents/mwmonhkw/event_monitor.h"
#include "agents/mwmonhkw/resource.h"
#include "support/instance_lock.h"
#include "support/path.h"
#include "support/process.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/text.h"

namespace eventmon {
namespace {

constexpr mw::AgentEventSpec kEvent{
    .eventKey = "EventUndo",
    .displayName = "Event Monitor",
    .productName = "Mendwell",
    .descriptionId = IDS_DESCRIPTION,
    .commands = {.start = "/START", .close = "/CLOSE", .properties = "/SETTINGS"},
    .schedule = {mw::ScheduleType::AsYouWork, "Days", 7},
    .hasPropertiesMenu = false,
};

void StartInstalled(const char* program, const char* arguments, const std::string& workingFolder = "") {
  const auto folder = mw::ReadRegString(HKEY_LOCAL_MACHINE, mw::kInstalledKey, mw::kSuiteFolderValue);
  if (folder) mw::StartProgram(mw::JoinPath(*folder, program), arguments, {.folder = workingFolder});
}

int Main(std::string_view commandLine) {
  std::optional<mw::InstanceLock> lock(std::in_place, kWindowClass);
  const HWND running = FindWindowA(kWindowClass, nullptr);
  bool runs = false, registers = true;
  auto existing = mw::ExistingSchedule::Keep;
  const std::string switches = mw::ToUpper(commandLine);
  for (const std::string_view word : mw::Split(switches, ' ')) {
    if (word == "/CLOSE" && running) PostMessageA(running, WM_CLOSE, 0, 0);
    if (word == "/START") runs = !running;
    if (word == "/PROPERTIES") StartInstalled("MwProp32.exe", "/3 /0");
    if (word == "/SETTINGS") StartInstalled("InstWatch.exe", "/SETTINGS", UndoSharedFolder());
    if (word == "/REGISTER") {
      existing = mw::ExistingSchedule::Overwrite;
      runs = false;
    }
    if (word == "/UNREGISTER") {
      mw::UnregisterAgentEvent(kEvent);
      runs = registers = false;
    }
  }
  if (registers) mw::RegisterAgentEvent(kEvent, mw::ThisModule(), existing);
  if (!runs) return 0;
  EventMonitor monitor;
  if (!monitor.Open()) return 0;
  lock.reset();
  return monitor.Run();
}

}  // namespace
}  // namespace eventmon

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) { return eventmon::Main(commandLine); }
