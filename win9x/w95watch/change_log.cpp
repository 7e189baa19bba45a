// Converts the driver's change records into those of the difference-file store.
#include "win9x/w95watch/change_log.h"

#include <algorithm>
#include <optional>

#include "interfaces/change_monitor.h"
#include "support/file.h"
#include "support/handle.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/engine/store/makedif.h"

namespace {

using namespace watchsrv;

constexpr DWORD kLogSizeKb = 1024;

// A record of this type is never converted; only its second name says whether it is the system's own business.
constexpr WORD kSecondNameOnly = 6;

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
    {W95SRVR_KEY_CREATED, MAKEDIF_TYPE_REGKEY, MAKEDIF_STATE_ADDED},
    {W95SRVR_KEY_DELETED, MAKEDIF_TYPE_REGKEY, MAKEDIF_STATE_DELETED},
    {W95SRVR_VALUE_CREATED, MAKEDIF_TYPE_REGVALUE, MAKEDIF_STATE_ADDED},
    {W95SRVR_VALUE_DELETED, MAKEDIF_TYPE_REGVALUE, MAKEDIF_STATE_DELETED},
    {W95SRVR_VALUE_MODIFIED, MAKEDIF_TYPE_REGVALUE, MAKEDIF_STATE_MODIFIED},
};

// A name that was cut would name something else.
bool CopyName(char (&field)[MAX_PATH], const char* name) { return name != nullptr && mw::CopyText(field, name); }

DifFileData FromDriver(const OldFileData& old) {
  return {0, old.lastWriteTime, old.sizeLow, old.sizeHigh, old.attributes, old.backupNumber, old.creationTime};
}

DifValueData FromDriver(const ValueData& value) { return {0, value.type, value.size, value.bytes}; }

template <typename Found>
DifFileData FromDisk(const Found& found) {
  return {0, found.ftLastWriteTime, found.nFileSizeLow, found.nFileSizeHigh, found.dwFileAttributes,
          0, found.ftCreationTime};
}

bool ReadFromDisk(const char* path, DifFileData& data) {
  // Several times as fast as a search, but Windows 95 lacks it.
  static auto* const query = mw::SystemCall<decltype(GetFileAttributesExA)>("KERNEL32.DLL", "GetFileAttributesExA");
  if (WIN32_FILE_ATTRIBUTE_DATA known; query && query(path, GetFileExInfoStandard, &known)) {
    data = FromDisk(known);
    return true;
  }
  WIN32_FIND_DATAA found = {};
  const mw::SearchHandle search(FindFirstFileA(path, &found));
  data = FromDisk(found);
  return static_cast<bool>(search);
}

bool FillFile(const FileChange& change, DifRecord& record) {
  if (record.state != MAKEDIF_STATE_ADDED) record.oldData.file = FromDriver(change.old);
  return CopyName(record.path, change.path) &&
         (record.state == MAKEDIF_STATE_DELETED || ReadFromDisk(change.path, record.newData.file));
}

bool FillValue(const ValueChange& change, DifRecord& record) {
  (record.state == MAKEDIF_STATE_ADDED ? record.newData : record.oldData).value = FromDriver(change.data);
  if (record.state == MAKEDIF_STATE_MODIFIED) record.newData.value = FromDriver(change.newData);
  return CopyName(record.path, change.keyPath) && (change.name == nullptr || CopyName(record.name, change.name));
}

bool Convert(const ChangeRecord& change, DifRecord& record) {
  const auto* conversion = std::ranges::find(kConversions, ChangeType{change.type}, &Conversion::type);
  if (conversion == std::end(kConversions)) return false;
  record.kind = conversion->kind;
  record.state = conversion->state;
  switch (record.kind) {
    case MAKEDIF_TYPE_FILE:
      return FillFile(change.file, record);
    case MAKEDIF_TYPE_DIR:
      return CopyName(record.path, change.file.path);
    case MAKEDIF_TYPE_REGKEY:
      return CopyName(record.path, change.key.path);
    default:
      return FillValue(change.value, record);
  }
}

class ChangeLog {
 public:
  ChangeLog(const MonitorDriver& driver, const std::string& folder)
      : driver_(driver), folder_(folder), file_(MAKEDIF_CreateFile(kLogSizeKb, kLogSizeKb)) {}
  ChangeLog(const ChangeLog&) = delete;
  ChangeLog& operator=(const ChangeLog&) = delete;
  ~ChangeLog() {
    if (file_ != nullptr) MAKEDIF_CloseFile(file_);
  }

  DWORD Write(DWORD monitorId, const std::string& path) {
    if (file_ == nullptr || !AddAll(monitorId)) return change_monitor::kLogNotWritten;
    if (!hasChanges_) return change_monitor::kNoChanges;
    return MAKEDIF_SaveFile(file_, path.c_str()) == MAKEDIF_OK ? change_monitor::kOk : change_monitor::kLogNotWritten;
  }

 private:
  // False when the driver fails before the end of its list.
  bool AddAll(DWORD monitorId) {
    ChangeCursor cursor = {monitorId, nullptr};
    for (auto code = W95SRVR_IOCTL_FIRSTCHANGE; driver_.Call(code, cursor); code = W95SRVR_IOCTL_NEXTCHANGE) {
      if (cursor.record == nullptr) return true;
      if (!Skip(*cursor.record)) Add(*cursor.record);
    }
    return false;
  }

  bool Skip(const ChangeRecord& change) const {
    if (change.type == kSecondNameOnly) {
      const char* second = change.file.backupName;
      return mw::EqualNoCase(mw::FileNameOf(second), "WinInit.Ini") && driver_.IsSkipped(second);
    }
    const bool hasPath = change.type >= W95SRVR_FILE_CREATED && change.type <= W95SRVR_DIR_DELETED;
    if (!hasPath || !driver_.IsSkipped(change.file.path)) return false;
    if (change.type == W95SRVR_FILE_MODIFIED || change.type == W95SRVR_FILE_DELETED) {
      mw::RemoveFile(mw::JoinPath(folder_, change.file.backupName));
    }
    return true;
  }

  void Add(const ChangeRecord& change) {
    hasChanges_ = true;
    DifRecord record = {};
    if (Convert(change, record)) MAKEDIF_AddRecord(&file_, &record, nullptr, 0);
  }

  const MonitorDriver& driver_;
  const std::string& folder_;
  DifHandle file_;
  bool hasChanges_ = false;
};

}  // namespace

DWORD LogFileChangeInfo(const MonitorDriver& driver, DWORD monitorId, const std::string& folder,
                        const std::string& logPath) {
  const DWORD result = ChangeLog(driver, folder).Write(monitorId, logPath);
  if (result != change_monitor::kOk) DeleteFileA(logPath.c_str());
  return result;
}
