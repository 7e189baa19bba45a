// One IDE disk: its drives, and how its health is asked for.
#pragma once

#include <string>
#include <vector>

#include "agents/mwsmtdsk/mwsmtdsk.h"
#include "agents/mwsmtdsk/smart_drivers.h"

namespace smart {

class SmartDisk {
 public:
  static std::vector<SmartDisk> FindAll(const Drivers& drivers);

  const std::string& Letters() const { return letters_; }

  // Switches the self-monitoring on when it is first asked.
  SmartStatus Status(const Drivers& drivers);

 private:
  enum class Road { NotEnabledYet, None, StatusCommand, Thresholds };

  SmartDisk(const Drivers& drivers, BYTE device, BYTE unit);
  void EnableWhileLocked(const Drivers& drivers);
  SmartStatus ByStatusCommand(const Drivers& drivers) const;
  SmartStatus ByThresholds(const Drivers& drivers) const;

  BYTE device_;
  BYTE unit_;
  Road road_ = Road::NotEnabledYet;
  int attempts_ = 0;
  std::string letters_;
};

}  // namespace smart
