// Tells which drives lie on IDE disks whose self-monitoring reports a failure. It needs the drivers of Windows 9x.
#pragma once

#include <windows.h>

enum SmartResult : DWORD {
  SMART_OK = 0,
  SMART_ERR_NO_DEVICE = 80001,
  SMART_ERR_BAD_ARGS = 80002,
  SMART_ERR_NO_DISK = 80004
};

enum class SmartStatus : BYTE { NotAvailable = 0, Good = 1, Bad = 3 };

struct SmartStatusPair {
  char letter;
  SmartStatus status;
};
static_assert(sizeof(SmartStatusPair) == 2);

inline constexpr DWORD kMostLettersOnDisk = 20;

extern "C" {

// Opens the drivers and finds the disks.
SmartResult InitMwSmartDisk();

// One pair for each drive of each disk. `count` comes in as the room, at least kMostLettersOnDisk, and goes out as the
// number written. A disk that does not answer is NotAvailable.
SmartResult WINAPI GetSmartDriveStatus(SmartStatusPair* pairs, DWORD* count);
}
