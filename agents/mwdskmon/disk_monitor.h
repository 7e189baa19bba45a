// The monitor that warns when a fixed drive is nearly full.
#pragma once

#include "agents/kit/monitor.h"
#include "agents/mwdskmon/drive_watch.h"

namespace diskmon {

class DiskMonitor : public mw::Monitor {
 public:
  DiskMonitor();

 private:
  void LoadSettings() override;
  std::vector<std::string> Check() override;
  void OnAlertButton(int id) override;
  void RunDiskCleanup() const;

  std::vector<DriveWatch> drives_;
};

}  // namespace diskmon
