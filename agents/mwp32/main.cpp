// The suite's launcher: registers the check-up with Sentrix, and starts the host on the page that it is given.
#include <cstdlib>

#include "agents/kit/agent_event.h"
#include "agents/kit/agent_program.h"
#include "agents/mwp32/launch_request.h"
#include "agents/mwp32/resource.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr char kOemKey[] = "SOFTWARE\\Dynalith Inc\\Mendwell\\OEM";

constexpr AgentEventSpec kCheckupEvent = {.eventKey = "Checkup",
                                          .displayName = "Checkup",
                                          .productName = "Checkup",
                                          .descriptionId = IDS_DESCRIPTION,
                                          .commands = {.execute = "/c:\"Htm=scanstart.htm,Context=All\""},
                                          .schedule = {ScheduleType::Interval, "Weeks", 2},
                                          .appIcon = "MWP32,0"};

void Register(ExistingSchedule existing) {
  const auto settings = RegKey::Create(HKEY_LOCAL_MACHINE, kAgentSettingsKey);
  if (!settings) return;
  settings->SetString("MenuText", LoadText(IDS_MENU_TEXT));
  settings->SetString("MenuInfo", LoadText(IDS_MENU_INFO));
  RegisterAgentEvent(kCheckupEvent, ThisModule(), existing);
}

void Unregister() {
  if (const auto settings = RegKey::Open(HKEY_LOCAL_MACHINE, kAgentSettingsKey, KEY_ALL_ACCESS)) {
    settings->DeleteValue("MenuText");
    settings->DeleteValue("MenuInfo");
  }
  UnregisterAgentEvent(kCheckupEvent);
}

std::string RegisteredHost() {
  return std::string(Trim(ReadRegString(HKEY_LOCAL_MACHINE, kInstalledKey, "Halostage").value_or(""), "\""));
}

std::string RegisteredApplication() {
  std::string name = ReadRegString(HKEY_LOCAL_MACHINE, kProductVersionKey, "AppName").value_or("");
  const auto editions = RegKey::Open(HKEY_LOCAL_MACHINE, kOemKey);
  if (!name.empty() || !editions) return name;
  const std::vector<std::string> names = editions->SubKeys();
  return names.empty() ? "" : names.front();
}

bool Launch(const LaunchRequest& request) {
  const std::string host = RegisteredHost();
  const std::string application = request.application.empty() ? RegisteredApplication() : request.application;
  if (host.empty() || application.empty()) return false;

  std::string commandLine = "\"" + host + "\"";
  if (!request.page.empty()) commandLine += Format(" /n\"%shtml\\%s\"", OwnFolder().c_str(), request.page.c_str());
  commandLine += " /a" + application;
  return StartCommand(commandLine, {.folder = std::string(FolderOf(host))}).has_value();
}

int RunLauncher(std::string_view commandLine) {
  const bool registers = HasSwitch(commandLine, "/register");
  const bool unregisters = HasSwitch(commandLine, "/unregister");
  Register(registers ? ExistingSchedule::Overwrite : ExistingSchedule::Keep);
  if (unregisters) Unregister();
  return registers || unregisters || Launch(ReadLaunchRequest(commandLine)) ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace mw

int WINAPI WinMain(HINSTANCE, HINSTANCE, char* commandLine, int) { return mw::RunLauncher(commandLine); }
