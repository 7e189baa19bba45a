// Reads and writes the monitors' settings as the monitors themselves read them.
#include "standins/mwdesk/monitor_settings.h"

#include <algorithm>
#include <cstdlib>

#include "interfaces/monitor_resources.h"
#include "support/path.h"
#include "support/process.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/system.h"
#include "support/text.h"

namespace mwdesk {
namespace {

constexpr char kResourceKey[] = R"(Software\Dynalith Inc\Mendwell\Resource Monitor)";
constexpr char kResourceWindow[] = "MW_Resource_Monitor_6";
constexpr const char* kQuantityNames[kQuantities] = {"Memory", "GDI", "User", "System"};
constexpr int kMemoryDefault = 2;
constexpr int kPercentDefault = 30;

constexpr char kDiskKey[] = R"(Software\Dynalith Inc\Mendwell\Disk Monitor)";
constexpr char kDiskWindow[] = "MW_Disk_Monitor_6";
constexpr char kDiskResources[] = "mwdskeng.dll";

constexpr char kSmartSection[] = "MWTASD32.DLL";
constexpr char kSmartWindow[] = "MW_SMART_DRIVE";
constexpr char kSmartProgram[] = "mwsmtmon.exe";
constexpr char kDefaultsProfile[] = ".db0";

constexpr char kCurrentNames[] = R"(Software\Dynalith Inc\Mendwell\CurrentVersion\EventUndo\Current)";
constexpr char kDefaultNames[] = R"(Software\Dynalith Inc\Mendwell\CurrentVersion\EventUndo\Default)";
constexpr char kTickedValue[] = "IsChecked";

int PhysicalMegabytes() {
  MEMORYSTATUS status = {sizeof status};
  GlobalMemoryStatus(&status);
  return static_cast<int>(status.dwTotalPhys >> 20);
}

// Without waiting, because a monitor may itself be waiting for its clean-up program.
void Reload(const char* windowClass) {
  if (const HWND monitor = FindWindowA(windowClass, nullptr)) SendNotifyMessageA(monitor, WM_RELOAD_SETTINGS, 0, 0);
}

std::string DriveValue(const std::string& prefix, char letter) { return prefix + letter; }
std::string DriveSwitch(char letter) { return mw::Format("Monitor%c", letter); }

std::optional<std::string> DriveValuePrefix() {
  const mw::Module resources(LoadLibraryExA(kDiskResources, nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!resources) return std::nullopt;
  char text[MAX_PATH] = {};
  if (LoadStringA(resources.Get(), IDS_DRIVE_PREFIX, text, sizeof text) <= 0) return std::nullopt;
  return std::string(text);
}

bool IsTicked(const std::string& keyPath) {
  return mw::ReadRegDword(HKEY_CURRENT_USER, keyPath, kTickedValue).value_or(0) != 0;
}

}  // namespace

std::vector<char> FixedDrives() {
  std::vector<char> letters;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const char root[] = {letter, ':', '\\', '\0'};
    if (GetDriveTypeA(root) == DRIVE_FIXED) letters.push_back(letter);
  }
  return letters;
}

// A key that is missing watches everything; in a key that exists, a quantity without its switch is not watched.
ResourceThresholds ReadResourceThresholds() {
  const auto key = mw::RegKey::Open(HKEY_CURRENT_USER, kResourceKey);
  ResourceThresholds thresholds = {};
  for (int quantity = 0; quantity < kQuantities; ++quantity) {
    const std::string name = kQuantityNames[quantity];
    const int fallback = quantity == kMemory ? kMemoryDefault : kPercentDefault;
    if (!key) {
      thresholds[quantity] = {true, fallback};
      continue;
    }
    const auto amount = key->Dword(name + " Amount");
    int value = amount ? std::abs(static_cast<int>(*amount)) : fallback;
    value = std::min(value, quantity == kMemory ? PhysicalMegabytes() : 100);
    thresholds[quantity] = {key->Dword(name + " Enabled").value_or(0) != 0, value};
  }
  return thresholds;
}

bool WriteResourceThresholds(const ResourceThresholds& thresholds) {
  const auto key = mw::RegKey::Create(HKEY_CURRENT_USER, kResourceKey);
  bool written = key.has_value();
  for (int quantity = 0; written && quantity < kQuantities; ++quantity) {
    const std::string name = kQuantityNames[quantity];
    written = key->SetDword(name + " Enabled", thresholds[quantity].enabled) &&
              key->SetDword(name + " Amount", static_cast<DWORD>(thresholds[quantity].amount));
  }
  return written;
}

void ReloadResourceMonitor() { Reload(kResourceWindow); }

// A drive's switch counts only where its threshold is written; otherwise the monitor watches it with 20 MB.
std::optional<std::vector<DriveThreshold>> ReadDriveThresholds() {
  const std::optional<std::string> prefix = DriveValuePrefix();
  if (!prefix) return std::nullopt;
  const auto key = mw::RegKey::Open(HKEY_CURRENT_USER, kDiskKey);
  std::vector<DriveThreshold> drives;
  for (const char letter : FixedDrives()) {
    DriveThreshold& drive = drives.emplace_back(DriveThreshold{letter});
    const auto threshold = key ? key->Dword(DriveValue(*prefix, letter)) : std::nullopt;
    if (!threshold) continue;
    drive.threshold = static_cast<int>(*threshold);
    drive.enabled = key->Dword(DriveSwitch(letter)).value_or(1) != 0;
  }
  return drives;
}

bool WriteDriveThresholds(const std::vector<DriveThreshold>& drives) {
  const std::optional<std::string> prefix = DriveValuePrefix();
  const auto key = prefix ? mw::RegKey::Create(HKEY_CURRENT_USER, kDiskKey) : std::nullopt;
  bool written = key.has_value();
  for (const DriveThreshold& drive : drives) {
    written = written && key->SetDword(DriveValue(*prefix, drive.letter), static_cast<DWORD>(drive.threshold)) &&
              key->SetDword(DriveSwitch(drive.letter), drive.enabled);
  }
  return written;
}

void ReloadDiskMonitor() { Reload(kDiskWindow); }

std::string SmartDriveKey(char letter) { return mw::Format("MonitoSmartrDrive%c", letter); }

// As the monitor reads them: from MENDWELL.INI where it holds a value, else from the defaults profile. The monitor is
// started without an application name, so that is ".db0" in the folder of the common services, which is this one.
bool ReadSmartSwitch(const std::string& key) {
  char text[32] = {};
  GetPrivateProfileStringA(kSmartSection, key.c_str(), "", text, sizeof text, mw::kSuiteIniFile);
  if (text[0] != '\0') return std::atoi(text) != 0;
  const std::string defaults = mw::JoinPath(mw::ModuleFolder(mw::ThisModule()), kDefaultsProfile);
  return GetPrivateProfileIntA(kSmartSection, key.c_str(), 1, defaults.c_str()) != 0;
}

bool WriteSmartSwitch(const std::string& key, bool on) {
  return WritePrivateProfileStringA(kSmartSection, key.c_str(), on ? "1" : "0", mw::kSuiteIniFile) != FALSE;
}

// The monitor reads its settings only when it starts, and a second start is not told them.
void RestartSmartMonitor() {
  const HWND monitor = FindWindowA(kSmartWindow, nullptr);
  if (monitor == nullptr) return;
  // A monitor that is busy, or hangs, must not hold the sheet; one that does not close in time keeps running.
  constexpr UINT kPatience = 5000;
  DWORD_PTR unused = 0;
  if (!SendMessageTimeoutA(monitor, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, kPatience, &unused)) return;
  mw::StartProgram(mw::JoinPath(mw::ModuleFolder(mw::ThisModule()), kSmartProgram));
}

std::vector<WatchedName> ReadWatchedNames() {
  std::vector<WatchedName> names;
  if (const auto current = mw::RegKey::Open(HKEY_CURRENT_USER, kCurrentNames)) {
    for (const std::string& name : current->SubKeys())
      names.push_back({name, IsTicked(mw::JoinPath(kCurrentNames, name))});
  }
  if (const auto defaults = mw::RegKey::Open(HKEY_CURRENT_USER, kDefaultNames)) {
    for (const std::string& name : defaults->SubKeys()) {
      const bool listed =
          std::ranges::any_of(names, [&](const WatchedName& known) { return mw::EqualNoCase(known.name, name); });
      if (!listed) names.push_back({name, IsTicked(mw::JoinPath(kDefaultNames, name))});
    }
  }
  return names;
}

bool WriteWatchedNames(const std::vector<WatchedName>& names) {
  bool written = true;
  for (const WatchedName& name : names) {
    written &= mw::WriteRegDword(HKEY_CURRENT_USER, mw::JoinPath(kCurrentNames, name.name), kTickedValue, name.ticked);
  }
  return written;
}

bool IsUsableName(const std::string& name) { return !name.empty() && name.find_first_of("\"\\") == std::string::npos; }

}  // namespace mwdesk
