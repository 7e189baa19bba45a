// An agent program's entry in the registry tree of the background agent Sentrix.
#pragma once

#include <windows.h>

namespace mw {

// Below HKEY_LOCAL_MACHINE. Each product has a key in it, with its menus and its events.
inline constexpr char kAgentSettingsKey[] = "Software\\Varnel Systems\\Kestrelle Shared Components\\Sentrix\\Settings";

// The arguments with which Sentrix starts the program. A command that is null is not registered.
struct AgentCommands {
  const char* start = nullptr;
  const char* close = nullptr;
  const char* properties = nullptr;
  const char* execute = nullptr;
};
inline constexpr AgentCommands kMonitorCommands = {.start = "", .close = "/STOP", .properties = "/PROPERTIES"};

enum class ScheduleType { AsYouWork, Interval };

struct AgentSchedule {
  ScheduleType type;
  const char* units;
  DWORD value;
};
inline constexpr AgentSchedule kMonitorSchedule = {ScheduleType::AsYouWork, "Hours", 80};

// The constants of one program. The defaults are those of a monitor.
struct AgentEventSpec {
  const char* eventKey;
  const char* displayName;
  const char* productName;
  UINT descriptionId;
  int iconIndex = 0;
  AgentCommands commands = kMonitorCommands;
  AgentSchedule schedule = kMonitorSchedule;
  const char* appIcon = "MWP32.EXE,0";
  bool hasPropertiesMenu = true;
};

// What becomes of the schedule values that Sentrix and the user maintain.
enum class ExistingSchedule { Keep, Overwrite };

// Writes the product's key, its menus and the running program's event. The description comes from `resourceModule`,
// which may be null. A key that cannot be created ends the registration silently.
void RegisterAgentEvent(const AgentEventSpec& event, HMODULE resourceModule, ExistingSchedule existing);

// Removes the event, and the product's key too when no other event is left in it.
void UnregisterAgentEvent(const AgentEventSpec& event);

}  // namespace mw
