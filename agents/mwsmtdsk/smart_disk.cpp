#include "agents/mwsmtdsk/smart_disk.h"

namespace smart {
namespace {

constexpr BYTE kDevices = 4;
constexpr BYTE kFirstUnit = 0x80;
constexpr BYTE kLockLevels = 3;
constexpr int kMostAttempts = 10;

}  // namespace

std::vector<SmartDisk> SmartDisk::FindAll(const Drivers& drivers) {
  std::vector<SmartDisk> disks;
  const BYTE map = drivers.DeviceMap().value_or(0);
  for (BYTE device = 0; device < kDevices; ++device) {
    const bool isDisk = (map >> device & 1) && !(map >> (device + kDevices) & 1);
    if (isDisk) disks.push_back(SmartDisk(drivers, device, kFirstUnit + disks.size()));
  }
  return disks;
}

SmartDisk::SmartDisk(const Drivers& drivers, BYTE device, BYTE unit) : device_(device), unit_(unit) {
  for (char letter = 'C'; letter <= 'Z' && letters_.size() < kMostLettersOnDisk; ++letter) {
    const char root[] = {letter, ':', '\\', '\0'};
    if (GetDriveTypeA(root) == DRIVE_FIXED && drivers.UnitOf(letter) == unit) letters_ += letter;
  }
}

SmartStatus SmartDisk::Status(const Drivers& drivers) {
  if (road_ == Road::NotEnabledYet && attempts_ < kMostAttempts) EnableWhileLocked(drivers);
  if (road_ == Road::StatusCommand) return ByStatusCommand(drivers);
  return road_ == Road::Thresholds ? ByThresholds(drivers) : SmartStatus::NotAvailable;
}

void SmartDisk::EnableWhileLocked(const Drivers& drivers) {
  ++attempts_;
  BYTE locks = 0;
  const mw::ScopeExit unlock([&] {
    for (; locks > 0; --locks) drivers.Unlock(unit_);
  });
  for (; locks < kLockLevels; ++locks) {
    if (!drivers.Lock(unit_, locks + 1)) return;
  }

  road_ = Road::None;
  if (!drivers.Enable(device_)) return;
  if (ByStatusCommand(drivers) != SmartStatus::NotAvailable) {
    road_ = Road::StatusCommand;
  } else if (ByThresholds(drivers) != SmartStatus::NotAvailable) {
    road_ = Road::Thresholds;
  }
}

SmartStatus SmartDisk::ByStatusCommand(const Drivers& drivers) const {
  const auto registers = drivers.ReturnStatus(device_);
  if (!registers) return SmartStatus::NotAvailable;
  return registers->cylinderLow == kExceededLow && registers->cylinderHigh == kExceededHigh ? SmartStatus::Bad
                                                                                            : SmartStatus::Good;
}

SmartStatus SmartDisk::ByThresholds(const Drivers& drivers) const {
  const auto thresholds = drivers.Read(device_, kReadThresholds);
  const auto values = thresholds ? drivers.Read(device_, kReadValues) : std::nullopt;
  if (!values) return SmartStatus::NotAvailable;
  for (size_t i = 0; i < std::size(values->attributes); ++i) {
    const Attribute &now = values->attributes[i], &limit = thresholds->attributes[i];
    if (now.id && limit.id && now.value <= limit.threshold) return SmartStatus::Bad;
  }
  return SmartStatus::Good;
}

}  // namespace smart
