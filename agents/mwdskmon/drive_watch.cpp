#include "agents/mwdskmon/drive_watch.h"

#include <algorithm>

#include "interfaces/monitor_resources.h"
#include "support/registry.h"
#include "support/system.h"

namespace diskmon {
namespace {

constexpr char kKey[] = R"(Software\Dynalith Inc\Mendwell\Disk Monitor)";

std::string SwitchOf(const DriveWatch& drive) { return std::string("Monitor") + drive.name.back(); }

}  // namespace

std::vector<DriveWatch> EnumFixedDrives(HMODULE resourceModule) {
  std::vector<DriveWatch> drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const DriveWatch drive{mw::LoadText(IDS_DRIVE_PREFIX, resourceModule) + letter};
    if (GetDriveTypeA(drive.Root().c_str()) == DRIVE_FIXED) drives.push_back(drive);
  }
  return drives;
}

void LoadDriveThresholds(std::vector<DriveWatch>& drives) {
  const auto key = mw::RegKey::Create(HKEY_CURRENT_USER, kKey);
  for (DriveWatch& drive : drives) {
    const auto threshold = key ? key->Dword(drive.name) : std::nullopt;
    if (!threshold) continue;
    drive.threshold = static_cast<int>(*threshold);
    drive.enabled = key->Dword(SwitchOf(drive)).value_or(1) != 0;
  }
}

bool SaveDriveThresholds(const std::vector<DriveWatch>& drives) {
  const auto key = mw::RegKey::Create(HKEY_CURRENT_USER, kKey);
  return key && std::ranges::all_of(drives, [&](const DriveWatch& drive) {
           return key->SetDword(drive.name, drive.threshold) && key->SetDword(SwitchOf(drive), drive.enabled);
         });
}

}  // namespace diskmon
