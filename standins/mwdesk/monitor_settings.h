// The monitors' settings, in the places where the monitors read them, and how a running monitor learns of a change.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mwdesk {

// Sent to a monitor's hidden window to have it read its settings again.
inline constexpr UINT WM_RELOAD_SETTINGS = WM_USER + 0x9000;

// The resource monitor: HKEY_CURRENT_USER, window class "MW_Resource_Monitor_6".
struct Threshold {
  bool enabled;
  int amount;  // memory in MB, the others in percent free
};
enum Quantity { kMemory, kGdi, kUser, kSystem, kQuantities };
using ResourceThresholds = std::array<Threshold, kQuantities>;

// As the monitor would use them, with its defaults and limits.
ResourceThresholds ReadResourceThresholds();
bool WriteResourceThresholds(const ResourceThresholds& thresholds);
void ReloadResourceMonitor();

// The disk space monitor: HKEY_CURRENT_USER, window class "MW_Disk_Monitor_6".
struct DriveThreshold {
  char letter;
  bool enabled = true;
  int threshold = 20;  // MB
};

// The fixed drives, with what the monitor would use for each. Nothing when the monitor's resource library, whose text
// begins the names of the values, is missing.
std::optional<std::vector<DriveThreshold>> ReadDriveThresholds();
bool WriteDriveThresholds(const std::vector<DriveThreshold>& drives);
void ReloadDiskMonitor();

// The S.M.A.R.T. monitor: the product profile, which it reads only when it starts.
bool ReadSmartSwitch(const std::string& key);
bool WriteSmartSwitch(const std::string& key, bool on);
inline constexpr char kSmartMonitorAny[] = "Monitor Any";
std::string SmartDriveKey(char letter);
void RestartSmartMonitor();

// The event monitor: one key for each name of a program or an applet.
struct WatchedName {
  std::string name;
  bool ticked;
};

// The current list, followed by the names of the default list that it lacks, with their default ticks.
std::vector<WatchedName> ReadWatchedNames();
bool WriteWatchedNames(const std::vector<WatchedName>& names);
// A name with a quote would end the event monitor's command line early, and one with a backslash would reach another
// key.
bool IsUsableName(const std::string& name);

std::vector<char> FixedDrives();

}  // namespace mwdesk
