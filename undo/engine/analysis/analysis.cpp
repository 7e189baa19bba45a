// The passes of the analysis.
#include "undo/engine/analysis/analysis.h"

#include <algorithm>

#include "undo/engine/analysis/consistency.h"
#include "undo/engine/analysis/inspector.h"
#include "undo/engine/analysis/newcomers.h"
#include "undo/engine/filedb/core_library.h"
#include "undo/engine/filedb/database_dialog.h"

namespace undo {
namespace {

// False when there is a database, but the user has not let it be brought up to date.
bool PrepareFileDatabase(RestoreSession& session) {
  RestoreContext& context = session.context;
  const CoreLibrary* library = CoreLibrary::Load();
  if (library == nullptr) return true;
  context.databaseLibrary = library->module;
  if (!context.databaseAccepted) {
    if (session.Send(IRESTLIB_MSG_DBDIALOG_BEGIN, 0, library->folder.c_str())) {
      context.databaseAccepted = RunDatabaseDialog(context.parent, *library);
    }
    session.Send(IRESTLIB_MSG_DBDIALOG_END, 0, library->folder.c_str());
  }
  return session.Continues() && context.databaseAccepted;
}

class Analysis {
 public:
  Analysis(RestoreSession& session, DifFile& file)
      : session_(session),
        file_(file),
        inspector_(file, (session.context.flags & IRESTLIB_FLAG_CHANGES_SINCE) != 0),
        scan_(session, file, inspector_) {}

  void AnalyzeChanges(const std::vector<DifOffset>& changes, DWORD total, DWORD& highestRisk) {
    DWORD number = 0;
    for (const DifOffset node : changes) {
      StoredRecord record = file_.Read(node);
      if (!session_.Send(IRESTLIB_MSG_ANALYSIS_ITEM, Percent(++number, total), record.path)) return;
      ClearAnalysis(record);
      ++session_.analysedCount;
      if (record.state == MAKEDIF_STATE_ADDED) record.analysis.foundBelow = CountNewcomers(record);
      inspector_.Inspect(record);
      highestRisk = std::max(highestRisk, record.analysis.risk);
      file_.Modify(node, MAKEDIF_PART_ANALYSIS, record);
    }
  }

  void MakeConsistent() {
    if (!session_.Send(IRESTLIB_MSG_CONSISTENCY.begin)) return;
    DWORD number = 0;
    for (const DifOffset node : file_.Select(MAKEDIF_TYPE_ANY, MAKEDIF_STATE_RECORDS)) {
      const StoredRecord record = file_.Read(node);
      if (!session_.Send(IRESTLIB_MSG_CONSISTENCY.item, Percent(++number, session_.analysedCount), record.path)) return;
      AlignContainersWith(record, file_);
    }
    session_.Send(IRESTLIB_MSG_CONSISTENCY.end);
  }

 private:
  static void ClearAnalysis(DifRecord& record) {
    if (record.kind == MAKEDIF_TYPE_REGVALUE) GlobalFree(record.analysis.current.value.data);
    record.analysis = {};
  }

  DWORD CountNewcomers(const DifRecord& record) {
    DWORD found = 0;
    if (record.kind == MAKEDIF_TYPE_DIR) {
      session_.Send(IRESTLIB_MSG_DIRSCAN_BEGIN);
      found = scan_.ScanFolder(record.path);
      session_.analysedCount += found;
      session_.Send(IRESTLIB_MSG_DIRSCAN_END);
    } else if (record.kind == MAKEDIF_TYPE_REGKEY && KeyExists(record.path)) {
      session_.Send(IRESTLIB_MSG_KEYSCAN_BEGIN);
      found = scan_.ScanKey(record.path);
      session_.Send(IRESTLIB_MSG_KEYSCAN_END);
    }
    return found;
  }

  RestoreSession& session_;
  DifFile& file_;
  Inspector inspector_;
  NewcomerScan scan_;
};

}  // namespace

DWORD Analyze(RestoreSession& session, DWORD& highestRisk) {
  ArchiveHeader header{};
  session.File().GetHeader(MAKEDIF_HEADER_ALL, header);
  const DifStatistics& counts = header.statistics;
  if (counts.liveRecords == 0) return IRESTLIB_NOTHING_TO_UNDO;

  const bool mayHitSharedFiles = counts.files.added != 0 || counts.files.changed != 0;
  if (mayHitSharedFiles && (session.context.flags & IRESTLIB_FLAG_FILEDATABASE) != 0 && !PrepareFileDatabase(session)) {
    return IRESTLIB_ERR_FAILED;
  }

  session.Send(IRESTLIB_MSG_ANALYSIS_BEGIN);
  const std::vector<DifOffset> changes = session.File().Select(MAKEDIF_TYPE_ANY, MAKEDIF_STATE_CHANGES);
  if (changes.empty()) return IRESTLIB_NOTHING_TO_UNDO;
  const bool analysed = session.Edit([&](DifFile& file) {
    Analysis analysis(session, file);
    analysis.AnalyzeChanges(changes, counts.liveRecords, highestRisk);
    analysis.MakeConsistent();
  });
  return analysed ? IRESTLIB_OK : IRESTLIB_ERR_FAILED;
}

}  // namespace undo
