// mwsmtmon: warns when a drive lies on a disk that reports a failure.
#include <map>

#include "agents/kit/agent_program.h"
#include "agents/kit/monitor.h"
#include "agents/mwsmtdsk/mwsmtdsk.h"
#include "agents/mwsmtmon/backup.h"
#include "agents/mwsmtmon/resource.h"
#include "agents/mwsmtmon/settings.h"
#include "common/mw_tcs32/mw_tcs32.h"
#include "support/text.h"

namespace smartmon {
namespace {

constexpr mw::MonitorSpec kSpec{
    .event = {.eventKey = "SMARTDiskMonitor",
              .displayName = "S.M.A.R.T. Disk Monitor",
              .productName = "S.M.A.R.T. Disk Monitor",
              .descriptionId = IDS_DESCRIPTION},
    .windowClass = kWindowClass,
    .propertiesPage = kPropertiesPage,
    .reloadsSettings = false,
};

std::map<char, SmartStatus> ReadSmartStatus() {
  SmartStatusPair pairs['Z' - 'A' + 1];
  DWORD count = std::size(pairs);
  std::map<char, SmartStatus> statuses;
  if (GetSmartDriveStatus(pairs, &count) != SMART_OK) return statuses;
  for (DWORD i = 0; i < count; ++i) statuses[mw::ToUpper({&pairs[i].letter, 1}).front()] = pairs[i].status;
  return statuses;
}

bool IsSwitchedOn(const std::string& key) { return mw_tcsReadMendwellProfileInt(kSection, key.c_str(), 1) != 0; }

class SmartMonitor : public mw::Monitor {
 public:
  SmartMonitor() : Monitor(kSpec) {}

 private:
  void LoadSettings() override {
    if (!IsSwitchedOn(kMonitorAnyKey) || InitMwSmartDisk() != SMART_OK) return;
    for (const auto& [letter, status] : ReadSmartStatus()) {
      if (status != SmartStatus::NotAvailable && IsSwitchedOn(DriveKey(letter))) monitored_ += letter;
    }
  }

  std::vector<std::string> Check() override {
    std::vector<std::string> lines;
    damaged_.clear();
    if (monitored_.empty()) return lines;
    for (const auto& [letter, status] : ReadSmartStatus()) {
      if (status != SmartStatus::Bad || monitored_.find(letter) == std::string::npos) continue;
      damaged_.emplace_back(1, letter);
      lines.push_back(mw::Format(mw::LoadText(IDS_DAMAGED).c_str(), letter));
    }
    return lines;
  }

  void OnAlertButton(int id) override {
    if (id == IDC_FIX) RunBackupForDrive(Window(), mw::Join(damaged_, ", "));
  }

  void ShowProperties() override {
    if (mw::LaunchPropertiesPage(kPropertiesPage)) return;
    MessageBoxA(nullptr, mw::LoadText(IDS_NO_PROPERTIES).c_str(), mw::LoadText(IDS_NAME).c_str(), MB_TOPMOST);
  }

  std::string monitored_;
  std::vector<std::string> damaged_;
};

}  // namespace
}  // namespace smartmon

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) { return smartmon::SmartMonitor().Run(commandLine); }
