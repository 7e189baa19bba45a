// Driving the undo engine, and keeping the books of what it reports.
#include "standins/mwundo/undo_job.h"

#include <algorithm>
#include <bit>

#include "interfaces/dlundeng.h"
#include "interfaces/velmor.h"
#include "support/file.h"
#include "support/handle.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/system_folders.h"
#include "support/text.h"
#include "undo/engine/util/dlutil.h"

namespace mwundo {
namespace {

// The kinds of file that programs load, and so the only ones of which the database of shared files can tell that
// other programs use them.
bool IsProgramModule(std::string_view path) {
  constexpr std::string_view kExtensions[] = {".DLL", ".OCX", ".VBX", ".DRV", ".CPL", ".EXE", ".COM", ".SCR", ".VXD",
                                              ".SYS", ".386", ".TLB", ".ACM", ".AX",  ".TSP", ".IME", ".FON"};
  const std::string extension = mw::FoldCase(mw::ExtensionOf(path));
  return std::ranges::find(kExtensions, extension) != std::end(kExtensions);
}

std::string EngineText(UINT id) {
  static const HMODULE texts = DLUTIL_LoadDll(mw::ThisModule(), "dlundeng.dll");
  return mw::LoadText(id, texts);
}

// The language library names a kind by the number of its bit in the high word.
UINT KindString(const DifRecord& record) { return IDS_FIRST_KIND + std::countr_zero(HIWORD(record.kind)); }

UINT StateString(const DifRecord& record) {
  switch (record.state) {
    case MAKEDIF_STATE_ADDED:
      return IDS_STATE_ADDED;
    case MAKEDIF_STATE_DELETED:
      return IDS_STATE_DELETED;
    case MAKEDIF_STATE_MODIFIED:
      return IDS_STATE_MODIFIED;
    case MAKEDIF_STATE_FOUND:
      return IDS_STATE_FOUND;
    default:
      return IDS_NEITHER;
  }
}

// The path, then the section and the name where there are any; a key's unnamed value is "(Default)".
std::string FullName(const DifRecord& record) {
  std::string name = record.path;
  if (record.section[0] != '\0') name.append("\\").append(record.section);
  if (record.name[0] != '\0') return name.append("\\").append(record.name);
  return record.kind == MAKEDIF_TYPE_REGVALUE ? name + "\\(Default)" : name;
}

Change ChangeOf(const DifRecord& record) {
  return {.kind = EngineText(KindString(record)),
          .state = EngineText(StateString(record)),
          .name = FullName(record),
          .explanation = EngineText(record.analysis.explanation),
          .action = record.analysis.action,
          .risk = record.analysis.risk,
          .selected = record.analysis.selected != 0,
          .appearedSince = record.state == MAKEDIF_STATE_FOUND,
          .isSystemFile =
              record.kind == MAKEDIF_TYPE_FILE && IsProgramModule(record.path) && mw::LiesInSystemFolder(record.path)};
}

// The database that the uninstall product's dialog brings up to date.
bool HasDatabase(const char* productFolder) {
  const auto path = mw::ReadRegString(HKEY_CURRENT_USER, R"(Software\Dynalith Inc\Clearaway)", "FileDataBasePath");
  return mw::IsFile(path.value_or(mw::JoinPath(mw::TextOf(productFolder), velmor::kDatabaseName)));
}

bool IsItem(DWORD code) {
  return code == IRESTLIB_MSG_ANALYSIS_ITEM || code == IRESTLIB_MSG_CONSISTENCY.item ||
         code == IRESTLIB_MSG_FILES.item || code == IRESTLIB_MSG_REGISTRY.item || code == IRESTLIB_MSG_INI.item;
}

}  // namespace

bool Result::NeedsRestart() const {
  return counters.fileDeletionsArranged + counters.fileReplacementsArranged + counters.folderRemovalsArranged != 0;
}

UndoJob::UndoJob(const std::string& archive, Progress progress)
    : archive_(mw::FullPath(archive)), progress_(std::move(progress)) {}

bool UndoJob::Analyze(HWND owner) {
  RestoreRequest request{.parent = owner, .callerValue = reinterpret_cast<DWORD>(this), .callback = OnMessage};
  if (!mw::CopyText(request.archivePath, archive_)) return false;
  // The header only describes the archive; one without it can still be undone.
  IRESTLIB_GetArchiveInfo(archive_.c_str(), &header_);

  isUnattended_ = owner == nullptr;
  request.flags = IRESTLIB_FLAG_FILEDATABASE | (isUnattended_ ? IRESTLIB_FLAG_CHANGES_SINCE : 0);
  DWORD result = IRESTLIB_AnalyzeArchive(&request, &handle_);
  if (result == IRESTLIB_ERR_FAILED && !analysisBegan_) {
    request.flags &= ~IRESTLIB_FLAG_FILEDATABASE;
    result = IRESTLIB_AnalyzeArchive(&request, &handle_);
  }
  return result == IRESTLIB_OK || result == IRESTLIB_NOTHING_TO_UNDO;
}

std::vector<Change> UndoJob::Changes() const {
  std::vector<Change> changes;
  if (handle_ == nullptr) return changes;
  DifRecord record;
  DifFindHandle* search =
      MAKEDIF_FindFirst(&handle_->file, MAKEDIF_TYPE_ANY, MAKEDIF_STATE_RECORDS, nullptr, nullptr, nullptr, &record);
  const mw::ScopeExit close([&] { MAKEDIF_FindClose(search); });
  for (bool found = search != nullptr; found; found = MAKEDIF_FindNext(search, &record)) {
    FreeValueData(record);
    changes.push_back(ChangeOf(record));
  }
  return changes;
}

void UndoJob::ShowDetails(HWND owner) const { IRESTLIB_ShowDetailsDlg(owner, handle_); }

Result UndoJob::Undo() {
  header_.counters = {};
  result_ = {.finished = handle_ == nullptr};
  lastStep_ = 0;
  lastPath_ = archive_;
  IRESTLIB_Begin(handle_, &header_);
  BookLastStep();
  return result_;
}

DWORD WINAPI UndoJob::OnMessage(ProgressMessage* message) {
  return mw::Guarded(false, [&] { return reinterpret_cast<UndoJob*>(message->callerValue)->Handle(*message); });
}

bool UndoJob::Handle(const ProgressMessage& message) {
  BookLastStep();
  lastStep_ = message.code;
  analysisBegan_ |= message.code == IRESTLIB_MSG_ANALYSIS_BEGIN;
  if (message.code == IRESTLIB_MSG_DBDIALOG_BEGIN && isUnattended_) {
    // Without one, the database dialog would ask whether to make it, and nobody is there to answer.
    lacksDatabase_ = !HasDatabase(message.p3);
    return !lacksDatabase_;
  }
  result_.finished |= message.code == IRESTLIB_MSG_DONE;
  if (!IsItem(message.code)) return true;

  lastPath_ = message.p3;
  if (message.code == IRESTLIB_MSG_INI.item) ++result_.iniEdits;
  return !progress_ || progress_(message.p1, message.p3);
}

// The engine counts a step before it sends the next message, so new failures belong to the last record announced.
void UndoJob::BookLastStep() {
  const DWORD newFailures = header_.counters.failures - result_.counters.failures;
  result_.counters = header_.counters;
  if (newFailures == 0) return;
  if (lastStep_ == IRESTLIB_MSG_INI.item) result_.iniEdits -= newFailures;
  if (result_.failedPaths.empty() || result_.failedPaths.back() != lastPath_) result_.failedPaths.push_back(lastPath_);
}

}  // namespace mwundo
