// The passes of a restore, and the order of the steps within them.
#include "undo/engine/restore/restore.h"

#include <algorithm>
#include <functional>

#include "support/file.h"
#include "support/next_start.h"
#include "support/path.h"
#include "support/text.h"
#include "undo/archive/et4.h"
#include "undo/engine/restore/steps.h"
#include "undo/engine/util/dlutil.h"
#include "undo/engine/util/files.h"

namespace undo {
namespace {

struct BootFile {
  const char* stem;
  const char* name;
};
constexpr BootFile kBootFiles[] = {{"autoexec", "autoexec.bat"}, {"config", "config.sys"}};

std::string FirstFixedDrive() {
  for (std::string root = "A:\\"; root[0] <= 'Z'; ++root[0]) {
    if (GetDriveTypeA(root.c_str()) == DRIVE_FIXED) return root;
  }
  return "";
}

bool BackUp(const std::string& root, const BootFile& file) {
  char folder[MAX_PATH];
  char backup[MAX_PATH];
  mw::CopyText(folder, root);
  if (!DLUTIL_GetUniqueFile(folder, file.stem, "", backup, DLUTIL_UNIQUE_EXTENSION)) return false;
  if (CopyFileAndTellShell(mw::JoinPath(root, file.name), backup)) return true;
  mw::RemoveFile(backup);
  return false;
}

bool RemovesContainer(const DifRecord& record) {
  return (record.kind & MAKEDIF_TYPE_CONTAINERS) != 0 && record.analysis.action == IRESTLIB_ACTION_DELETE;
}

class Restoration {
 public:
  Restoration(RestoreSession& session, RestoreCounters& counters)
      : session_(session), file_(session.File()), counters_(counters) {}

  void Run() {
    if (session_.Continues()) {
      WithdrawScheduledMoves();
      RestoreFiles();
    }
    RestoreRegistry();
    RestoreIniFiles();
    session_.SendOutcome();
  }

 private:
  using Nodes = std::vector<DifOffset>;
  using Step = std::function<Outcome(const DifRecord&)>;

  // The setup's own moves for the next start go before ours are added to the same registry value.
  void WithdrawScheduledMoves() {
    const std::string key = mw::JoinPath("HKEY_LOCAL_MACHINE", mw::kScheduledMovesKey);
    scheduledMoves_ = file_.Find(MAKEDIF_TYPE_REGVALUE, key, {}, mw::kScheduledMovesValue);
    if (scheduledMoves_ == 0) return;
    const StoredRecord record = file_.Read(scheduledMoves_);
    if (record.analysis.selected) Count(UndoRegistryRecord(record));
  }

  void RestoreFiles() {
    UndoArchive archive(session_.context.archivePath, archive::kOpenRead);
    if (!archive.IsOpen()) return Count(kFailed);
    const Nodes notBackedUp = BackUpBootFiles();

    FileSteps steps(archive);
    Nodes removals;
    Nodes blocked;
    BeginPass(IRESTLIB_MSG_FILES);
    Undo(Selected(MAKEDIF_TYPE_DIR | MAKEDIF_TYPE_FILE), [&](const DifRecord& record) -> Outcome {
      if (std::ranges::count(notBackedUp, record.node) != 0) return kFailed;
      if (RemovesContainer(record)) {
        removals.push_back(record.node);
      } else if (IsBlockedByFolder(record)) {
        blocked.push_back(record.node);
      } else {
        return steps.Undo(record);
      }
      return nullptr;
    });

    // Folders can go now that they are empty, the deepest first; files that a folder had replaced can then return.
    std::ranges::reverse(removals);
    removals.insert(removals.end(), blocked.begin(), blocked.end());
    progressStep_ = 0;
    Undo(removals, [&](const DifRecord& record) { return steps.Undo(record); });
    session_.Send(pass_.end);
  }

  bool IsBlockedByFolder(const DifRecord& record) const {
    return record.kind == MAKEDIF_TYPE_FILE && file_.Find(MAKEDIF_TYPE_DIR, record.path) != 0 &&
           record.analysis.action == IRESTLIB_ACTION_RESTORE;
  }

  // Returns the records of the boot files that must be left alone because they have no backup.
  Nodes BackUpBootFiles() const {
    Nodes failed;
    const std::string root = FirstFixedDrive();
    for (const BootFile& bootFile : kBootFiles) {
      const DifOffset node = file_.Find(MAKEDIF_TYPE_FILE, mw::JoinPath(root, bootFile.name));
      const DifAnalysis analysis = node != 0 ? file_.Read(node).analysis : DifAnalysis{};
      const bool isLost = analysis.action == IRESTLIB_ACTION_DELETE || analysis.action == IRESTLIB_ACTION_REPLACE;
      if (analysis.selected && isLost && !BackUp(root, bootFile)) failed.push_back(node);
    }
    return failed;
  }

  void RestoreRegistry() {
    BeginPass(IRESTLIB_MSG_REGISTRY);
    Nodes nodes = Selected(MAKEDIF_TYPE_REGKEY | MAKEDIF_TYPE_REGVALUE);
    std::erase(nodes, scheduledMoves_);
    Undo(RemovalsLast(nodes), UndoRegistryRecord);
    session_.Send(pass_.end);
  }

  void RestoreIniFiles() {
    BeginPass(IRESTLIB_MSG_INI);
    for (const DifOffset iniFile : file_.Select(MAKEDIF_TYPE_INIFILE, ~MAKEDIF_TYPE_ANY)) RestoreIniFile(iniFile);
    session_.Send(pass_.end);
  }

  // The file is written once, with all of its edits; when that fails, every one of them has failed.
  void RestoreIniFile(DifOffset iniFile) {
    const Nodes nodes = RemovalsLast(Selected(MAKEDIF_TYPE_INISECTION | MAKEDIF_TYPE_INIENTRY, iniFile));
    if (nodes.empty()) return;
    const std::string path = file_.Read(iniFile).path;
    auto text = IniText::Load(path);
    DWORD edits = 0;
    Undo(nodes, [&](const DifRecord& record) -> Outcome {
      if (record.analysis.action == IRESTLIB_ACTION_NONE) return nullptr;
      if (!text || !UndoIniRecord(record, *text)) return kFailed;
      ++edits;
      return nullptr;
    });
    if (edits != 0 && !text->Save(path)) counters_.failures += edits;
  }

  Nodes Selected(DWORD kinds, DifOffset top = 0) const {
    Nodes nodes = file_.Select(kinds, MAKEDIF_STATE_RECORDS, top);
    std::erase_if(nodes, [&](DifOffset node) { return !file_.Read(node).analysis.selected; });
    return nodes;
  }

  // Containers that are to go come after all else, the deepest first.
  Nodes RemovalsLast(Nodes nodes) const {
    const auto stays = [&](DifOffset node) { return !RemovesContainer(file_.Read(node)); };
    std::reverse(std::stable_partition(nodes.begin(), nodes.end(), stays), nodes.end());
    return nodes;
  }

  void BeginPass(const RestorePassMessages& messages) {
    pass_ = messages;
    progress_ = 0;
    progressStep_ = 1;
    session_.Send(pass_.begin);
  }

  // The record whose message is answered with "cancel" is still undone.
  void Undo(const Nodes& nodes, const Step& step) {
    for (const DifOffset node : nodes) {
      if (!session_.Continues()) return;
      const StoredRecord record = file_.Read(node);
      progress_ += progressStep_;
      session_.Send(pass_.item, Percent(progress_, session_.analysedCount), record.path);
      Count(step(record));
    }
  }

  void Count(Outcome outcome) {
    if (outcome != nullptr) ++(counters_.*outcome);
  }

  RestoreSession& session_;
  DifFile& file_;
  RestoreCounters& counters_;
  DifOffset scheduledMoves_ = 0;
  RestorePassMessages pass_{};
  DWORD progress_ = 0;
  DWORD progressStep_ = 1;
};

}  // namespace

void Restore(RestoreSession& session, RestoreCounters& counters) { Restoration(session, counters).Run(); }

}  // namespace undo
