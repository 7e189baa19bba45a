#include "agents/mwdskmon/disk_monitor.h"

#include "agents/kit/agent_program.h"
#include "interfaces/monitor_resources.h"
#include "support/file.h"
#include "support/text.h"
#include "support/window.h"

namespace diskmon {
namespace {

constexpr mw::MonitorSpec kSpec{
    .event = {.eventKey = "DiskMonitor",
              .displayName = "Disk Space Monitor",
              .productName = "Disk Monitor",
              .descriptionId = IDS_EVENT_DESCRIPTION},
    .windowClass = kWindowClass,
    .propertiesPage = kPropertiesPage,
    .resourceLibrary = kResourceLibrary,
};

}  // namespace

DiskMonitor::DiskMonitor() : Monitor(kSpec) {}

void DiskMonitor::LoadSettings() {
  drives_ = EnumFixedDrives(Resources());
  LoadDriveThresholds(drives_);
}

std::vector<std::string> DiskMonitor::Check() {
  std::vector<std::string> lines;
  for (const DriveWatch& drive : drives_) {
    const auto space = drive.enabled ? mw::DiskSpaceOf(drive.Root()) : std::nullopt;
    if (!space) continue;
    const auto freeMB = static_cast<int64_t>(space->free >> 20);
    if (freeMB >= drive.threshold) continue;
    lines.push_back(mw::Format(mw::LoadText(IDS_LOW_DISK, Resources()).c_str(), drive.Root().c_str(),
                               static_cast<int>(freeMB), drive.threshold));
  }
  return lines;
}

void DiskMonitor::OnAlertButton(int id) {
  if (id == IDC_CLEAN_UP) RunDiskCleanup();
}

void DiskMonitor::RunDiskCleanup() const {
  const auto cleanUp = mw::StartNeighbour("tidydisk.exe");
  if (!cleanUp) {
    MessageBoxA(nullptr, mw::LoadText(IDS_NO_CLEANUP, Resources()).c_str(),
                mw::LoadText(IDS_CLEANUP_CAPTION, Resources()).c_str(), MB_TOPMOST);
    return;
  }
  ShowWindow(AlertWindow(), SW_HIDE);
  // A second start, Sentrix and the system's shutdown send to the monitor meanwhile, and must not wait for the user.
  const bool goesOn = mw::WaitHandlingMessages(cleanUp->process.Get());
  if (goesOn && AlertWindow()) ShowWindow(AlertWindow(), SW_SHOW);
}

}  // namespace diskmon
