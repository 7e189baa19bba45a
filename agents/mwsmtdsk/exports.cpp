// The two exports, and the disks that they keep for the life of the process.
#include "agents/mwsmtdsk/mwsmtdsk.h"
#include "agents/mwsmtdsk/smart_disk.h"
#include "support/system.h"

namespace {

std::optional<smart::Drivers> drivers;
std::vector<smart::SmartDisk> disks;

}  // namespace

SmartResult InitMwSmartDisk() {
  disks.clear();
  drivers.reset();
  return mw::Guarded(SMART_ERR_NO_DEVICE, [] {
    drivers = smart::Drivers::Open();
    if (!drivers) return SMART_ERR_NO_DEVICE;
    disks = smart::SmartDisk::FindAll(*drivers);
    return disks.empty() ? SMART_ERR_NO_DISK : SMART_OK;
  });
}

SmartResult WINAPI GetSmartDriveStatus(SmartStatusPair* pairs, DWORD* count) {
  if (!pairs || !count || *count < kMostLettersOnDisk) return SMART_ERR_BAD_ARGS;
  const DWORD room = std::exchange(*count, 0);
  for (smart::SmartDisk& disk : disks) {
    if (disk.Letters().empty()) continue;
    const SmartStatus status = disk.Status(*drivers);
    for (const char letter : disk.Letters()) {
      if (*count < room) pairs[(*count)++] = {letter, status};
    }
  }
  return SMART_OK;
}
