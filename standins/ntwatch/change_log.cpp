// Converts the capture's change records into those of the difference-file store.
//
// The records are those that the Windows 9x client writes, so that post-processing (undo/engine/monitor/log_check.cpp)
// reads both logs alike: the kind and the state; in the old data of a changed or deleted file its write time, size and
// attributes, and the backup number under which the capture has saved the earlier version in the monitor folder
// ("%05d"); in the new data the file as the log step finds it. The capture reports files and folders only; the registry
// is taken from the engine's snapshots.
#include "standins/ntwatch/change_log.h"

#include "interfaces/change_monitor.h"
#include "interfaces/watchsrv.h"
#include "standins/capture/control.h"
#include "support/handle.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/engine/store/makedif.h"

namespace ntwatch {
namespace {

using namespace watchsrv;

constexpr DWORD kLogSizeKb = 1024;

struct Conversion {
  ChangeType type;
  DWORD kind;
  DWORD state;
};

constexpr Conversion kConversions[] = {
    {W95SRVR_FILE_CREATED, MAKEDIF_TYPE_FILE, MAKEDIF_STATE_ADDED},
    {W95SRVR_FILE_MODIFIED, MAKEDIF_TYPE_FILE, MAKEDIF_STATE_MODIFIED},
    {W95SRVR_FILE_DELETED, MAKEDIF_TYPE_FILE, MAKEDIF_STATE_DELETED},
    {W95SRVR_DIR_CREATED, MAKEDIF_TYPE_DIR, MAKEDIF_STATE_ADDED},
    {W95SRVR_DIR_DELETED, MAKEDIF_TYPE_DIR, MAKEDIF_STATE_DELETED},
};

DifFileData Before(const OldFileData& old) {
  return {0, old.lastWriteTime, old.sizeLow, old.sizeHigh, old.attributes, old.backupNumber, old.creationTime};
}

// False when the file is not there, which leaves the record to be refused.
bool Now(const char* path, DifFileData& data) {
  // NT has the attribute query, several times as fast as a search; it is looked up, as the import table holds only
  // what Windows 95 has too.
  static auto* const query = mw::SystemCall<decltype(GetFileAttributesExA)>("KERNEL32.DLL", "GetFileAttributesExA");
  if (WIN32_FILE_ATTRIBUTE_DATA known; query && query(path, GetFileExInfoStandard, &known)) {
    data = {0, known.ftLastWriteTime, known.nFileSizeLow, known.nFileSizeHigh, known.dwFileAttributes,
            0, known.ftCreationTime};
    return true;
  }
  WIN32_FIND_DATAA found = {};
  const mw::SearchHandle search(FindFirstFileA(path, &found));
  if (!search) return false;
  data = {0, found.ftLastWriteTime, found.nFileSizeLow, found.nFileSizeHigh, found.dwFileAttributes,
          0, found.ftCreationTime};
  return true;
}

// False for a record that the log cannot hold.
bool Convert(const ChangeRecord& change, DifRecord& record) {
  const Conversion* conversion = nullptr;
  for (const Conversion& known : kConversions) conversion = known.type == change.type ? &known : conversion;
  if (conversion == nullptr || !mw::CopyText(record.path, mw::FieldText(change.file.path))) return false;
  record.kind = conversion->kind;
  record.state = conversion->state;
  if (record.kind == MAKEDIF_TYPE_DIR) return true;
  if (record.state != MAKEDIF_STATE_ADDED) record.oldData.file = Before(change.file.old);
  return record.state == MAKEDIF_STATE_DELETED || Now(change.file.path, record.newData.file);
}

bool Call(ControlCode code, ChangeCursor& cursor) {
  DWORD status = kRefused;
  return capture::Control(code, &cursor, sizeof cursor, &status, sizeof status) && status == kDone;
}

class ChangeLog {
 public:
  ChangeLog() : file_(MAKEDIF_CreateFile(kLogSizeKb, kLogSizeKb)) {}
  ChangeLog(const ChangeLog&) = delete;
  ChangeLog& operator=(const ChangeLog&) = delete;
  ~ChangeLog() {
    if (file_ != nullptr) MAKEDIF_CloseFile(file_);
  }

  DWORD Write(DWORD monitorId, const std::string& path) {
    ChangeCursor cursor = {monitorId, nullptr};
    if (file_ == nullptr || !Call(W95SRVR_IOCTL_FIRSTCHANGE, cursor)) return change_monitor::kLogNotWritten;
    if (cursor.record == nullptr) return change_monitor::kNoChanges;
    do {
      // A record that the store refuses is left out, as one that the disk no longer bears out.
      if (DifRecord record = {}; Convert(*cursor.record, record)) MAKEDIF_AddRecord(&file_, &record, nullptr, 0);
      // A list that is cut short must not pass for a whole one.
      if (!Call(W95SRVR_IOCTL_NEXTCHANGE, cursor)) return change_monitor::kLogNotWritten;
    } while (cursor.record != nullptr);
    return MAKEDIF_SaveFile(file_, path.c_str()) == MAKEDIF_OK ? change_monitor::kOk : change_monitor::kLogNotWritten;
  }

 private:
  DifHandle file_;
};

}  // namespace

DWORD WriteChangeLog(DWORD monitorId, const std::string& logPath) {
  const DWORD result =
      mw::Guarded(change_monitor::kLogNotWritten, [&] { return ChangeLog().Write(monitorId, logPath); });
  if (result != change_monitor::kOk) DeleteFileA(logPath.c_str());
  return result;
}

}  // namespace ntwatch
