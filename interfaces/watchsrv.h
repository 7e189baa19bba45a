// The change-monitor driver WATCHSRV.VXD: its device-control codes, requests, notices and change records.
#pragma once

#include <windows.h>

#include <cstddef>

namespace watchsrv {

inline constexpr char kFileName[] = "WATCHSRV.VXD";

enum ControlCode : DWORD {
  W95SRVR_IOCTL_INIT = 0x8001,         // out: Reply
  W95SRVR_IOCTL_ACK = 0x8002,          // in: the address of a Notice
  W95SRVR_IOCTL_START = 0x8003,        // in: MonitorStartRequest; out: Reply
  W95SRVR_IOCTL_SETSTATE = 0x8004,     // in: StateRequest; out: a status
  W95SRVR_IOCTL_FIRSTCHANGE = 0x8005,  // in: ChangeCursor, which the driver fills in
  W95SRVR_IOCTL_NEXTCHANGE = 0x8006,   // in: ChangeCursor, which the driver moves on
  W95SRVR_IOCTL_END = 0x8007,          // in: a monitor id
  W95SRVR_IOCTL_ISMONITORED = 0x8008,  // in: a process object; out: nonzero when it is watched
};

enum Status : DWORD {
  kDone = 0,
  kRefused = 1,
  kNoBaseDriver = 8004,
  kWrongBaseDriver = 8005,
};

enum MonitorState : DWORD {
  W95SRVR_STATUS_RUNNING = 1024,
  W95SRVR_STATUS_SUSPENDED = 2048,
  W95SRVR_STATUS_OVER = 4096,
};

enum ChangeType : WORD {
  W95SRVR_FILE_CREATED = 1,
  W95SRVR_FILE_MODIFIED = 2,
  W95SRVR_FILE_DELETED = 3,
  W95SRVR_DIR_CREATED = 4,
  W95SRVR_DIR_DELETED = 5,
  W95SRVR_KEY_CREATED = 7,
  W95SRVR_KEY_DELETED = 8,
  W95SRVR_VALUE_CREATED = 9,
  W95SRVR_VALUE_DELETED = 10,
  W95SRVR_VALUE_MODIFIED = 11,
};

inline constexpr size_t kNameSize = 275;
inline constexpr DWORD kNoticeOver = 1;

#pragma pack(push, 1)

// Queued as an APC to the thread that started the monitor, and valid until it is acknowledged.
struct Notice {
  DWORD monitorId;
  void* clientRecord;
  DWORD code;
};

struct MonitorStartRequest {
  DWORD state;
  WORD mode;  // The mode and option flags of "interfaces/change_monitor.h".
  DWORD processObject;
  char folder[kNameSize];
  PAPCFUNC noticeRoutine;  // Receives the address of a Notice.
  void* clientRecord;
};

struct Reply {
  DWORD status;
  DWORD monitorId;
};

struct StateRequest {
  DWORD monitorId;
  DWORD state;
};

struct OldFileData {
  FILETIME creationTime;
  DWORD unused[2];
  FILETIME lastWriteTime;
  DWORD sizeLow;
  DWORD sizeHigh;
  DWORD attributes;
  DWORD backupNumber;
};

struct FileChange {
  char path[kNameSize];
  char backupName[kNameSize];  // Inside the monitor folder; with `old`, for modified and deleted files only.
  OldFileData old;
};

struct KeyChange {
  const char* path;
};

struct ValueData {
  DWORD type;
  DWORD size;
  BYTE* bytes;
};

struct ValueChange {
  const char* name;
  const char* keyPath;
  ValueData data;     // What was created or deleted, or what a modified value held before.
  ValueData newData;  // Modified values only.
};

// Belongs to the driver, and is valid until the monitor is ended.
struct ChangeRecord {
  WORD type;
  union {
    FileChange file;
    KeyChange key;
    ValueChange value;
  };
};

struct ChangeCursor {
  DWORD monitorId;
  const ChangeRecord* record;  // Null when there are no more.
};

#pragma pack(pop)

static_assert(sizeof(MonitorStartRequest) == 293);
static_assert(offsetof(ChangeRecord, file.backupName) == 277 && offsetof(ChangeRecord, file.old) == 552);
static_assert(offsetof(ChangeRecord, file.old.backupNumber) == 588 && offsetof(ChangeRecord, value.newData) == 22);

}  // namespace watchsrv
