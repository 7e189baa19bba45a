#include "standins/sentrix/events.h"

#include <algorithm>
#include <utility>

#include "interfaces/sentrix.h"
#include "support/command_line.h"
#include "support/path.h"
#include "support/process.h"
#include "support/registry.h"

namespace sentrix {
namespace {

constexpr std::pair<const char*, int> kMinutesOf[] = {
    {"Minutes", 1}, {"Hours", 60}, {"Days", 24 * 60}, {"Weeks", 7 * 24 * 60}};

constexpr std::pair<const char*, WORD SYSTEMTIME::*> kTimeFields[] = {
    {"Year", &SYSTEMTIME::wYear}, {"Month", &SYSTEMTIME::wMonth},   {"Day", &SYSTEMTIME::wDay},
    {"Hour", &SYSTEMTIME::wHour}, {"Minute", &SYSTEMTIME::wMinute}, {"Second", &SYSTEMTIME::wSecond},
};

std::string Text(const std::string& key, const char* name) {
  return mw::ReadRegString(HKEY_LOCAL_MACHINE, key, name).value_or("");
}

// With their whole paths.
std::vector<std::string> KeysBelow(const std::string& path) {
  const auto key = mw::RegKey::Open(HKEY_LOCAL_MACHINE, path);
  auto keys = key ? key->SubKeys() : std::vector<std::string>();
  for (std::string& name : keys) name = mw::JoinPath(path, name);
  return keys;
}

int64_t InMinutes(const SYSTEMTIME& time) {
  constexpr int64_t kTicksInMinute = 60 * 10'000'000;
  FILETIME ticks{};
  SystemTimeToFileTime(&time, &ticks);
  return (int64_t{ticks.dwHighDateTime} << 32 | ticks.dwLowDateTime) / kTicksInMinute;
}

int64_t StoredMinutes(const mw::RegKey& schedule, const std::string& prefix) {
  SYSTEMTIME time{};
  for (const auto& [name, field] : kTimeFields)
    time.*field = static_cast<WORD>(schedule.Dword(prefix + name).value_or(0));
  return InMinutes(time);
}

// 0 for a schedule that has none.
int64_t IntervalOf(const mw::RegKey& schedule) {
  for (const auto& [units, minutes] : kMinutesOf) {
    if (schedule.String("ScheduleUnits") == units)
      return int64_t{minutes} * schedule.Dword("ScheduleValue").value_or(0);
  }
  return 0;
}

}  // namespace

bool Command::Start() const {
  const auto words = mw::SplitCommandLine(line);
  return !words.empty() &&
         mw::StartProgram(mw::JoinPath(folder, words.front()), mw::ArgumentsOf(line), {.folder = folder});
}

bool Event::RunsAsYouWork() const { return Text(key + "\\CurrentSchedule", "ScheduleType") == "AsYouWork"; }

void Event::ExecuteIfDue() const {
  const auto schedule = mw::RegKey::Open(HKEY_LOCAL_MACHINE, key + "\\CurrentSchedule", KEY_READ | KEY_SET_VALUE);
  if (!schedule || schedule->String("ScheduleType") != "Interval" || IntervalOf(*schedule) == 0) return;
  SYSTEMTIME now;
  GetSystemTime(&now);
  const int64_t since = std::max(StoredMinutes(*schedule, "LFT_"), StoredMinutes(*schedule, "SSA_"));
  if (InMinutes(now) - since < IntervalOf(*schedule) || !execute.Start()) return;
  for (const auto& [name, field] : kTimeFields) schedule->SetDword(std::string("LFT_") + name, now.*field);
}

Registrations Registrations::Read() {
  Registrations all;
  for (const std::string& product : KeysBelow(kSettingsKey)) {
    const auto command = [&](const std::string& key, const char* name) {
      return Command{Text(product, "BasePath"), Text(key, name)};
    };
    for (const std::string& group : KeysBelow(product + "\\Menus")) {
      for (const std::string& item : KeysBelow(group))
        all.menu.push_back({std::string(mw::FileNameOf(item)), command(item, "ITEMCMD")});
    }
    for (const std::string& key : KeysBelow(product + "\\Events")) {
      all.events.push_back({key, Text(key, "DisplayName"), command(key, "StartCmd"), command(key, "CloseCmd"),
                            command(key, "PropertiesCmd"), command(key, "ExecuteCmd")});
    }
  }
  return all;
}

}  // namespace sentrix
