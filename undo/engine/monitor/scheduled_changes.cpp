// Turns scheduled moves into the records of files.
#include "undo/engine/monitor/scheduled_changes.h"

#include <algorithm>

#include "support/file.h"
#include "support/text.h"
#include "undo/engine/util/files.h"

namespace undo {
namespace {

DWORD HighestBackupNumber(const DifFile& main) {
  DWORD highest = 0;
  for (const DifOffset node : main.Select(MAKEDIF_TYPE_FILE, MAKEDIF_STATE_DELETED | MAKEDIF_STATE_MODIFIED)) {
    highest = std::max(highest, main.Read(node).oldData.file.backupNumber);
  }
  return highest;
}

class ScheduleRecorder {
 public:
  ScheduleRecorder(const Session& session, DWORD backupShift, DifFile& main)
      : session_(session), main_(main), lastBackup_(std::max(backupShift, HighestBackupNumber(main))) {}

  void Record(const mw::ScheduledMove& move) {
    if (const auto source = FileDataOf(move.source)) {
      if (!move.target.empty()) RecordFile(move.target, source);
      // What the setup itself has put there stays an addition, so that an undo before the restart removes it.
      if (!IsAdded(MAKEDIF_TYPE_FILE, move.source)) RecordFile(move.source, std::nullopt);
    } else if (mw::IsFolder(move.source)) {
      RecordFolder(move);
    }
  }

 private:
  void RecordFile(const std::string& path, const std::optional<DifFileData>& future) {
    const auto now = FileDataOf(path);
    DifRecord record{!future ? MAKEDIF_STATE_DELETED
                     : now   ? MAKEDIF_STATE_MODIFIED
                             : MAKEDIF_STATE_ADDED,
                     MAKEDIF_TYPE_FILE};
    record.oldData.file = now.value_or(DifFileData{});
    record.newData.file = future.value_or(DifFileData{});
    // A file that is on record has its earliest version saved already.
    const bool needsSaving = now && main_.Find(MAKEDIF_TYPE_FILE, path) == 0;
    if (mw::CopyText(record.path, path) && (!needsSaving || Save(record))) {
      main_.Add(record);
    } else {
      session_.ReportUnrecorded(path + ": it will be replaced or deleted when Windows is next started");
    }
  }

  bool Save(DifRecord& record) {
    // A saved version whose log was lost has no record, and may be the only copy of a file.
    std::string copy;
    do {
      copy = session_.WorkFile(BackupMemberName(++lastBackup_));
    } while (mw::PathExists(copy));
    record.oldData.file.backupNumber = lastBackup_;
    return CopyFileA(record.path, copy.c_str(), TRUE);
  }

  void RecordFolder(const mw::ScheduledMove& move) {
    DifRecord record{MAKEDIF_STATE_DELETED, MAKEDIF_TYPE_DIR};
    if (!move.target.empty() || !mw::CopyText(record.path, move.source)) {
      session_.ReportUnrecorded(move.source + ": it will be moved or removed when Windows is next started");
    } else if (!IsAdded(MAKEDIF_TYPE_DIR, move.source)) {
      main_.Add(record);
    }
  }

  bool IsAdded(DWORD kind, const std::string& path) const {
    const DifOffset node = main_.Find(kind, path);
    return node != 0 && main_.State(node) == MAKEDIF_STATE_ADDED;
  }

  const Session& session_;
  DifFile& main_;
  DWORD lastBackup_;
};

}  // namespace

void RecordScheduledChanges(const Session& session, DWORD backupShift, DifFile& main) {
  ScheduleRecorder recorder(session, backupShift, main);
  for (const mw::ScheduledMove& move : mw::ScheduledMoves()) {
    if (std::ranges::count(session.scheduledBefore, move) == 0) recorder.Record(move);
  }
}

}  // namespace undo
