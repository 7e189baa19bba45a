// The background agent, which Windows starts, and the events that the agent programs register with it. Removing the
// shared components takes all that back.
#include <algorithm>

#include "interfaces/sentrix.h"
#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/command_line.h"
#include "support/path.h"
#include "support/process.h"
#include "support/registry.h"

namespace setup {
namespace {

struct Agent {
  const char* event;
  const char* program;
  const char* registerSwitch = "/REGISTER";
};

constexpr Agent kAgents[] = {
    {"Checkup", "Mwp32.exe"},        {"DiskMonitor", "MWDskmon.exe"},      {"EventUndo", "MWMONHKW.exe"},
    {"ResourceMon", "ResWatch.exe"}, {"SMARTDiskMonitor", "mwsmtmon.exe"}, {"RemindTP", "Reminder.exe", "/REGISTER_TP"},
};

std::string ProductKey() { return mw::JoinPath(sentrix::kSettingsKey, "Mendwell"); }

bool IsRegistered(const Agent& agent) {
  return mw::RegKey::Open(HKEY_LOCAL_MACHINE, ProductKey() + "\\Events\\" + agent.event + "\\CurrentSchedule")
      .has_value();
}

bool Install(const std::string& folder) {
  // Registering again would reset the user's schedules.
  std::vector<std::optional<mw::Process>> registering;
  for (const Agent& agent : kAgents) {
    if (!IsRegistered(agent))
      registering.push_back(mw::StartProgram(mw::JoinPath(folder, agent.program), agent.registerSwitch));
  }
  for (const auto& program : registering) {
    if (program) program->Wait();
  }

  const std::string component = mw::JoinPath(kSharedComponentsKey, "Sentrix");
  const std::vector<Setting> settings = {
      {ProductKey(), "BasePath", mw::WithBackslash(folder)},
      {component, "Location", folder},
      {mw::JoinPath(component, "Clients"), "Mendwell", ""},
      {R"(Software\Microsoft\Windows\CurrentVersion\Run)", "Mendwell Sentrix",
       mw::QuoteIfNeeded(mw::JoinPath(folder, "Sentrix.exe"))},
  };
  return std::ranges::all_of(kAgents, IsRegistered) && WriteSettings(settings);
}

bool Remove(const std::string& /*folder*/) { return true; }

}  // namespace

const Step kAgentsStep{"the background agents", Install, Remove};

}  // namespace setup
