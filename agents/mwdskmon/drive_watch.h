// The settings of the disk space monitor.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace diskmon {

inline constexpr char kWindowClass[] = "MW_Disk_Monitor_6";
inline constexpr char kResourceLibrary[] = "mwdskeng.dll";
inline constexpr int kPropertiesPage = 3;

struct DriveWatch {
  std::string name;  // of its threshold in the registry; it ends in the drive's letter
  bool enabled = true;
  int threshold = 20;  // megabytes

  std::string Root() const { return name.substr(name.size() - 1) + ":\\"; }
};

// With the default settings.
std::vector<DriveWatch> EnumFixedDrives(HMODULE resourceModule);

void LoadDriveThresholds(std::vector<DriveWatch>& drives);
bool SaveDriveThresholds(const std::vector<DriveWatch>& drives);

}  // namespace diskmon
