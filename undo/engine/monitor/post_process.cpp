// The steps of the post-processing. Nothing that the archive will hold is deleted before it is safe elsewhere.
#include "undo/engine/monitor/post_process.h"

#include <new>

#include "support/file.h"
#include "support/path.h"
#include "support/text.h"
#include "undo/archive/result_code.h"
#include "undo/engine/monitor/log_check.h"
#include "undo/engine/monitor/packing.h"
#include "undo/engine/monitor/registry_watch.h"
#include "undo/engine/monitor/run_once.h"
#include "undo/engine/monitor/scheduled_changes.h"
#include "undo/engine/monitor/shell_folders.h"

namespace undo {
namespace {

class PostProcessor {
 public:
  explicit PostProcessor(const Session& session) : session_(session) {}

  // The archive engine's code, or nothing when there was nothing to pack.
  std::optional<int16_t> Run() {
    // Before the saved versions are numbered for the archive, so that the shell's are numbered with them.
    LogShellChanges(session_);
    if (const int16_t error = OpenMainFile()) {
      return error;
    }
    if (session_.Has(IMON_FLAG_REGSNAPSHOT)) {
      LogRegistryChanges(session_);
    }
    session_.Send(IMON_EVT_POSTPROCESS);
    ReportWhatClientMissed();
    for (const std::string& path : ListLogs()) {
      MergeLog(path);
    }
    RecordScheduledChanges(session_, backupShift_, *main_);
    RewriteRunOnceCommands(session_, *main_);
    session_.Send(IMON_EVT_CHECKDONE);

    ArchiveHeader header{};
    main_->GetHeader(MAKEDIF_HEADER_ALL, header);
    if (header.statistics.liveRecords == 0) {
      DeleteMergedLogs();
      return std::nullopt;
    }
    if (!WriteHeader(header) || !main_->Save(session_.WorkFile(kDifferenceMember))) {
      return archive::kWriteFailed;
    }
    DeleteMergedLogs();
    return PackWorkFolder(session_);
  }

 private:
  int16_t OpenMainFile() {
    if (!session_.Has(IMON_FLAG_APPEND)) {
      main_ = DifFile::Create();
      return archive::kOk;
    }
    const std::string path = session_.WorkFile(kDifferenceMember);
    const int16_t error = ExtractMember(session_, kDifferenceMember);
    main_ = DifFile::Open(path);
    // Left there, it would be taken for a change log.
    mw::RemoveFile(path);
    if (error != archive::kOk || !main_) {
      return error != archive::kOk ? error : archive::kDamaged;
    }
    return RenumberSavedVersions(session_, backupShift_);
  }

  void ReportWhatClientMissed() const {
    if (session_.logWasLost) {
      session_.ReportUnrecorded("The changes to files: their log could not be written");
    }
    const std::string path = session_.WorkFile(change_monitor::kUnrecordedName);
    const std::string text = mw::ReadWholeFile(path).value_or("");
    for (const auto& line : mw::SplitLines(text)) {
      session_.ReportUnrecorded(std::string(line));
    }
    DeleteFileA(path.c_str());
  }

  std::vector<std::string> ListLogs() const {
    std::vector<std::string> paths;
    for (const auto& entry : mw::ListFolder(session_.WorkFolder(), "*.dif")) {
      paths.push_back(session_.WorkFile(entry.name));
    }
    const std::string ntLog = mw::FullPath(session_.params.changeLog);
    if (!mw::SameName(mw::FolderOf(ntLog), session_.WorkFolder()) && mw::IsFile(ntLog)) {
      paths.push_back(ntLog);
    }
    return paths;
  }

  void MergeLog(const std::string& path) {
    const std::string name(mw::FileNameOf(path));
    session_.Send(IMON_EVT_POSTPROCESS, 1, reinterpret_cast<DWORD>(name.c_str()));
    if (const auto log = DifFile::Open(path)) {
      CheckLogInto(session_, *log, backupShift_, *main_);
      mergedLogs_.push_back(path);
    } else {
      session_.ReportUnrecorded("The changes logged in " + name + ": the log cannot be read");
    }
  }

  void DeleteMergedLogs() const {
    for (const std::string& path : mergedLogs_) {
      DeleteFileA(path.c_str());
    }
  }

  bool WriteHeader(ArchiveHeader header) const {
    session_.Send(IMON_EVT_WRITEHEADER, 0, 0, session_.params.description);
    if (header.description[0] == '\0') {
      mw::CopyText(header.description, session_.params.description);
    }
    if (header.callerWordA == 0) {
      header.callerWordA = session_.params.headerWord;
    }
    return mw::SaveFile(session_.WorkFile(kHeaderMember), {reinterpret_cast<char*>(&header), sizeof header});
  }

  const Session& session_;
  std::unique_ptr<DifFile> main_;
  DWORD backupShift_ = 0;
  std::vector<std::string> mergedLogs_;
};

}  // namespace

void PostProcess(const Session& session) {
  std::optional<int16_t> result;
  try {
    result = PostProcessor(session).Run();
  } catch (const std::bad_alloc&) {
    result = archive::kOutOfMemory;
  }
  session.DiscardEmptyArchive();
  if (result == archive::kOk) {
    session.Send(IMON_EVT_ARCHIVED);
  } else if (result) {
    session.Send(IMON_EVT_ARCHIVED, *result, 0, session.params.tempFolder);
  }
}

}  // namespace undo
