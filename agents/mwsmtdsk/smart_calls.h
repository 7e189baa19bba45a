// The device-control calls of SMARTVSD and VWIN32.
#pragma once

#include <windows.h>

namespace smart {

inline constexpr DWORD kGetVersion = 0x74080;
inline constexpr DWORD kSendDriveCommand = 0x7C084;
inline constexpr DWORD kReceiveDriveData = 0x7C088;
inline constexpr DWORD kDosDeviceCall = 1;

enum Feature : BYTE { kReadValues = 0xD0, kReadThresholds = 0xD1, kEnable = 0xD8, kReturnStatus = 0xDA };

// What the cylinder registers hold after kReturnStatus when a threshold is exceeded.
inline constexpr BYTE kExceededLow = 0xF4;
inline constexpr BYTE kExceededHigh = 0x2C;

struct VersionReply {
  BYTE version, revision, reserved;
  BYTE deviceMap;  // a bit for each of four devices, and four bits higher whether that is an ATAPI device
  DWORD unread[5];
};
static_assert(sizeof(VersionReply) == 24);

struct IdeRegisters {
  BYTE features, sectorCount, sectorNumber, cylinderLow, cylinderHigh, driveHead, command, reserved;
};

struct Command {
  DWORD replyDataSize;
  IdeRegisters registers;
  BYTE device;
  BYTE reserved[19];
};
static_assert(sizeof(Command) == 32);

struct ReplyHeader {
  DWORD dataSize;
  BYTE driverError, ideStatus, reserved[10];
};
static_assert(sizeof(ReplyHeader) == 16);

struct StatusReply {
  ReplyHeader header;
  IdeRegisters registers;
};
static_assert(sizeof(StatusReply) == 24);

struct Attribute {
  BYTE id;
  BYTE threshold;  // in the thresholds
  BYTE flags;
  BYTE value;  // in the values
  BYTE unread[8];
};

struct DataReply {
  ReplyHeader header;
  WORD revision;
  Attribute attributes[30];
  BYTE unread[150];
};
static_assert(sizeof(DataReply) == 528);

struct DosRegisters {
  DWORD ebx, edx, ecx, eax, edi, esi, flags;
};
static_assert(sizeof(DosRegisters) == 28);

enum BlockRequest : DWORD { kLockVolume = 0x084B, kUnlockVolume = 0x086B, kGetDriveMap = 0x086F };
inline constexpr DWORD kCarryFlag = 1;

struct DriveMap {
  BYTE size = sizeof(DriveMap), filled = 0, flags = 0, unit = 0, unread[12] = {};
};
static_assert(sizeof(DriveMap) == 16);

}  // namespace smart
