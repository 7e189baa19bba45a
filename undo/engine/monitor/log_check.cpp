// Decides which logged changes are real, and which saved versions are needed.
#include "undo/engine/monitor/log_check.h"

#include <algorithm>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "undo/engine/snapshot/ini_snapshot.h"
#include "undo/engine/snapshot/registry_snapshot.h"
#include "undo/engine/store/data_chunks.h"
#include "undo/engine/store/dif_walk.h"
#include "undo/engine/util/checksum.h"
#include "undo/engine/util/files.h"
#include "undo/engine/util/registry_path.h"

namespace undo {
namespace {

constexpr DWORD kRestoredAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool HaveSameTimeAndSize(const DifFileData& first, const DifFileData& second) {
  return CompareFileTime(&first.writeTime, &second.writeTime) == 0 && first.sizeLow == second.sizeLow &&
         first.sizeHigh == second.sizeHigh;
}

void CompleteChecksum(DifValueData& value) {
  if (value.checksum == 0) {
    value.checksum = BlockChecksum(value.data, value.data != nullptr ? value.size : 0) + value.type;
  }
}

// Undoing such a change would write question marks in place of the text.
bool HasMangledOldText(const DifRecord& record) {
  const DifValueData& old = record.oldData.value;
  return record.kind == MAKEDIF_TYPE_REGVALUE && old.checksum == kMangledTextChecksum && old.data != nullptr &&
         std::count(old.data, old.data + old.size, '?') != 0;
}

class LogChecker {
 public:
  LogChecker(const Session& session, DWORD backupShift, DifFile& main)
      : session_(session), backupShift_(backupShift), main_(main) {}

  void Check(DifRecord& record) {
    switch (record.kind) {
      case MAKEDIF_TYPE_DIR:
        return CheckFolder(record);
      case MAKEDIF_TYPE_FILE:
        return CheckFile(record);
      case MAKEDIF_TYPE_REGKEY:
      case MAKEDIF_TYPE_REGVALUE:
        return CheckRegistry(record);
    }
  }

 private:
  void CheckFolder(const DifRecord& record) {
    if (record.state == (mw::IsFolder(record.path) ? MAKEDIF_STATE_ADDED : MAKEDIF_STATE_DELETED)) {
      main_.Add(record);
    }
  }

  void CheckFile(DifRecord& record) {
    const auto now = FileDataOf(record.path);
    if (record.state == MAKEDIF_STATE_ADDED && now) {
      main_.Add(record);
    }
    if (record.state != MAKEDIF_STATE_MODIFIED && record.state != MAKEDIF_STATE_DELETED) {
      return;
    }
    record.oldData.file.backupNumber += backupShift_;
    const std::string earlier = session_.WorkFile(BackupMemberName(record.oldData.file.backupNumber));

    // Whatever happened to the file since it was logged, the saved version is what an undo must bring back. But the
    // setup had ended when its log was written, so the record keeps the file as the setup left it: whatever came since
    // then is somebody else's, and an undo asks before it sets that back.
    const bool wasThere = record.state == MAKEDIF_STATE_MODIFIED;
    record.state = now ? MAKEDIF_STATE_MODIFIED : MAKEDIF_STATE_DELETED;
    if (!now || !wasThere) {
      record.newData.file = DifFileData{};
    } else {
      // A later save shows in the time and the size; the attributes are compared as they are now, as they always were.
      record.newData.file.attributes = now->attributes;
    }
    if (!mw::IsFile(earlier)) {
      session_.ReportUnrecorded(std::string(record.path) + ": its earlier version was not saved");
    } else if (now) {
      CheckModifiedFile(record, *now, earlier);
    } else {
      AddWithEarlierVersion(record, earlier);
    }
  }

  void CheckModifiedFile(const DifRecord& record, const DifFileData& now, const std::string& earlier) {
    const DifFileData& before = record.oldData.file;
    const DifFileData& after = record.newData.file;
    // Entries can be told apart only in the file as the setup left it.
    const bool isAsLogged = HaveSameTimeAndSize(now, after);
    // Each way of finding the earlier version needless has a branch of its own.
    // NOLINTNEXTLINE(bugprone-branch-clone)
    if (session_.Has(IMON_FLAG_INICONTENT) && isAsLogged && AddIniEntries(record.path, earlier)) {
      mw::RemoveFile(earlier);
    } else if (session_.Has(IMON_FLAG_XSUMFILES)) {
      if (!HaveSameContents(record.path, earlier)) {
        AddWithEarlierVersion(record, earlier);
      }
    } else if (HaveSameTimeAndSize(before, after) &&
               ((before.attributes ^ after.attributes) & kRestoredAttributes) == 0 &&
               HaveSameContents(record.path, earlier)) {
      mw::RemoveFile(earlier);
    } else {
      AddWithEarlierVersion(record, earlier);
    }
  }

  // When an earlier run has recorded the file, the merge keeps that run's version and this one is not needed.
  void AddWithEarlierVersion(const DifRecord& record, const std::string& earlier) {
    DifOffset node = 0;
    if (main_.Add(record, &node) == MAKEDIF_OK &&
        main_.Read(node).oldData.file.backupNumber != record.oldData.file.backupNumber) {
      mw::RemoveFile(earlier);
    }
  }

  // False, with nothing added, when the file must be recorded whole.
  bool AddIniEntries(const std::string& path, const std::string& earlier) {
    if (!mw::SameName(mw::ExtensionOf(path), ".ini") || main_.Find(MAKEDIF_TYPE_FILE, path) != 0) {
      return false;
    }
    const auto before = DifFile::Create();
    const auto after = DifFile::Create();
    const auto changes = DifFile::Create();
    if (!TakeIniSnapshot(earlier, path, *before).isFaithful || !TakeIniSnapshot(path, path, *after).isFaithful ||
        CompareIniSnapshots(*before, *after, *changes) != MAKEDIF_OK) {
      return false;
    }
    for (const DifOffset node : changes->Select(MAKEDIF_TYPE_ANY, MAKEDIF_STATE_CHANGES)) {
      main_.Add(changes->Read(node));
    }
    return true;
  }

  void CheckRegistry(DifRecord& record) {
    const RegistryPath key = SplitRegistryPath(record.path);
    if (key.root == nullptr || key.subkey.empty()) {
      return;
    }
    if (HasMangledOldText(record)) {
      session_.ReportUnrecorded(mw::JoinPath(record.path, record.name) +
                                ": its text cannot be written in this code page");
    } else if (record.state == MAKEDIF_STATE_DELETED) {
      main_.Add(record);
    } else if (record.state == MAKEDIF_STATE_ADDED || record.state == MAKEDIF_STATE_MODIFIED) {
      if (mw::RegKey::Open(key.root, key.subkey)) {
        AddIfChanged(record);
      } else if (key.subkey.find('?') != std::string::npos) {
        session_.ReportUnrecorded(std::string(record.path) + ": the name cannot be written in this code page");
      }
    }
  }

  void AddIfChanged(DifRecord& record) {
    if (record.kind == MAKEDIF_TYPE_REGVALUE) {
      CompleteChecksum(record.newData.value);
    }
    if (record.state == MAKEDIF_STATE_MODIFIED) {
      CompleteChecksum(record.oldData.value);
      if (HaveSameTypeAndBytes(record.oldData.value, record.newData.value)) {
        return;
      }
    }
    main_.Add(record);
  }

  const Session& session_;
  DWORD backupShift_;
  DifFile& main_;
};

// The registry's snapshots hold names of any length, but an undo works on records of a fixed size.
void ReportOverlongNames(const Session& session, const DifImage& log) {
  for (DifOffset node = FirstNode(log); node != 0; node = NextNode(log, node)) {
    if (log.Node(node).Matches(MAKEDIF_TYPE_ANY, MAKEDIF_STATE_CHANGES) && !NamesOf(log, node)) {
      const auto names = NamesOf(log, node, std::string::npos);
      session.ReportUnrecorded(mw::JoinPath(names->path, names->name) + ": the name is too long");
    }
  }
}

}  // namespace

void CheckLogInto(const Session& session, const DifFile& log, DWORD backupShift, DifFile& main) {
  ArchiveHeader header{};
  log.GetHeader(MAKEDIF_HEADER_STATISTICS, header);
  const DWORD total = header.statistics.liveRecords;

  LogChecker checker(session, backupShift, main);
  DWORD done = 0;
  for (const DifOffset node : log.Select(MAKEDIF_TYPE_ANY, MAKEDIF_STATE_RECORDS)) {
    StoredRecord record = log.Read(node);
    const DWORD percent = total != 0 ? std::min(done++, total) * 100 / total : 0;
    if (session.Send(IMON_EVT_CHECKPERCENT, percent, 0, record.path) != 0) {
      checker.Check(record);
    }
  }
  ReportOverlongNames(session, log.Image());
}

}  // namespace undo
