// Writes and removes an agent program's entry in the registry tree of Sentrix.
#include "agents/kit/agent_event.h"

#include <string>
#include <utility>

#include "agents/kit/agent_program.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr DWORD kTreeVersion = 0x20000;
// The last firing of an event that has never fired: the beginning of the system's time.
constexpr SYSTEMTIME kNever = {.wYear = 1601, .wMonth = 1, .wDay = 1};

std::string ProductKeyPath() { return JoinPath(kAgentSettingsKey, "Mendwell"); }

// Writes values into a schedule's key, sparing those that exist when it is told to.
class ScheduleWriter {
 public:
  ScheduleWriter(const RegKey& key, ExistingSchedule existing) : key_(key), existing_(existing) {}

  void Number(const std::string& name, DWORD number) const {
    if (MayWrite(name)) key_.SetDword(name, number);
  }

  void Time(const std::string& prefix, const SYSTEMTIME& time) const {
    Number(prefix + "Day", time.wDay);
    Number(prefix + "Hour", time.wHour);
    Number(prefix + "Minute", time.wMinute);
    Number(prefix + "Month", time.wMonth);
    Number(prefix + "Second", time.wSecond);
    Number(prefix + "Year", time.wYear);
  }

  void StartTime() const {
    SYSTEMTIME now;
    GetSystemTime(&now);
    Time("SSA_", now);
  }

  void Schedule(const AgentSchedule& schedule) const {
    const bool isInterval = schedule.type == ScheduleType::Interval;
    Number("Opt_IdleTimeOnly", 0);
    Number("Opt_PostInstall", 0);
    Number("Opt_TriggerIfMissed", isInterval);
    Text("ScheduleType", isInterval ? "Interval" : "AsYouWork");
    Text("ScheduleUnits", schedule.units);
    Number("ScheduleValue", schedule.value);
  }

 private:
  bool MayWrite(const std::string& name) const { return existing_ == ExistingSchedule::Overwrite || !key_.Value(name); }

  void Text(const std::string& name, const std::string& text) const {
    if (MayWrite(name)) key_.SetString(name, text);
  }

  const RegKey& key_;
  ExistingSchedule existing_;
};

void WriteDefaultSchedule(const RegKey& key, const AgentSchedule& schedule, ExistingSchedule existing) {
  key.SetDword("EF_AllowAsYouWork", schedule.type == ScheduleType::AsYouWork);
  key.SetDword("EF_AllowInterval", schedule.type == ScheduleType::Interval);
  key.SetDword("EF_AllowNever", 1);
  for (const char* name : {"EF_AllowPresetTime", "EF_AllowShutDown", "EF_AllowStartup", "EF_AllowUpTime"}) {
    key.SetDword(name, 0);
  }
  ScheduleWriter(key, ExistingSchedule::Overwrite).Schedule(schedule);
  ScheduleWriter(key, existing).StartTime();
}

void WriteCurrentSchedule(const RegKey& key, const AgentSchedule& schedule, ExistingSchedule existing) {
  const ScheduleWriter writer(key, existing);
  writer.Schedule(schedule);
  writer.StartTime();
  writer.Time("LFT_", kNever);
  writer.Number("UpTimeBase", 0);
}

void WriteEventValues(const RegKey& key, const AgentEventSpec& event, HMODULE resourceModule) {
  const std::string description = resourceModule ? LoadText(event.descriptionId, resourceModule) : "";
  if (!description.empty()) key.SetString("Description", description);

  const std::string program(FileNameOf(ModulePath(nullptr)));
  key.SetString("DisplayName", event.displayName);
  key.SetString("EventIcon", Format("%s,%d", program.c_str(), event.iconIndex));
  key.SetString("EventType", "PUBLIC");
  const std::pair<const char*, const char*> commands[] = {{"StartCmd", event.commands.start},
                                                          {"CloseCmd", event.commands.close},
                                                          {"PropertiesCmd", event.commands.properties},
                                                          {"ExecuteCmd", event.commands.execute}};
  for (const auto& [name, argument] : commands) {
    if (argument) key.SetString(name, program + " " + argument);
  }
  key.SetString("ProductName", event.productName);
}

void WriteMenuEntry(const RegKey& product, const char* title, const char* command) {
  const auto entry = RegKey::Create(product.Get(), JoinPath("Menus\\Mendwell Menus", title));
  if (!entry) return;
  entry->SetString("ITEMCMD", command);
  entry->SetString("ITEMICON", "MWP32.EXE,0");
}

void WriteAgentMenus(const RegKey& product, const AgentEventSpec& event) {
  WriteMenuEntry(product, "Run Mendwell", "MWP32.EXE");
  if (event.hasPropertiesMenu) WriteMenuEntry(product, "Mendwell Properties", "MWPROP32.EXE 1 1");
}

}  // namespace

void RegisterAgentEvent(const AgentEventSpec& event, HMODULE resourceModule, ExistingSchedule existing) {
  const auto product = RegKey::Create(HKEY_LOCAL_MACHINE, ProductKeyPath());
  if (!product) return;
  product->SetString("AppIcon", event.appIcon);
  product->SetString("BasePath", OwnFolder());
  product->SetDword("Version", kTreeVersion);
  WriteAgentMenus(*product, event);

  const auto eventKey = RegKey::Create(product->Get(), JoinPath("Events", event.eventKey));
  if (!eventKey) return;
  WriteEventValues(*eventKey, event, resourceModule);

  const auto defaultSchedule = RegKey::Create(eventKey->Get(), "DefaultSchedule");
  if (!defaultSchedule) return;
  WriteDefaultSchedule(*defaultSchedule, event.schedule, existing);

  const auto currentSchedule = RegKey::Create(eventKey->Get(), "CurrentSchedule");
  if (currentSchedule) WriteCurrentSchedule(*currentSchedule, event.schedule, existing);
}

void UnregisterAgentEvent(const AgentEventSpec& event) {
  const std::string eventsPath = JoinPath(ProductKeyPath(), "Events");
  DeleteRegTree(HKEY_LOCAL_MACHINE, JoinPath(eventsPath, event.eventKey));
  if (const auto events = RegKey::Open(HKEY_LOCAL_MACHINE, eventsPath); events && !events->SubKeys().empty()) return;
  DeleteRegTree(HKEY_LOCAL_MACHINE, ProductKeyPath());
}

}  // namespace mw
