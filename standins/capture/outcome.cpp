// Turns journal entries into change records, or into sentences for the user where that is not possible.
#include "standins/capture/outcome.h"

#include <map>
#include <optional>

#include "support/system.h"

namespace capture {
namespace {

using Kind = FileState::Kind;
using namespace watchsrv;

std::string Sentence(std::wstring_view subject, const std::string& reason) {
  return mw::Narrow(subject) + ": " + reason;
}

bool HasChanged(const Journal& journal, const PathEntry& entry, const FileState& now) {
  if (entry.before.kind != now.kind || now.kind == Kind::Unknown) return true;
  if (now.kind != Kind::File) return false;
  if (!entry.before.LooksLike(now) || WithListedName(entry.Path()) != entry.Path()) return true;
  // Setup programs set write times, so equal times prove nothing.
  return entry.backupNumber != 0 && !HaveSameBytes(entry.Path(), journal.BackupPath(entry.backupNumber));
}

// Why a change cannot be put into a difference file, or could not be undone from one.
std::optional<std::string> Obstacle(const PathEntry& entry, const FileState& now) {
  const std::string path = mw::Narrow(entry.Path());
  if (path.size() >= MAX_PATH) return "the path is too long.";
  if (mw::Widen(path) != entry.Path()) return "the name has characters that are not in the system's code page.";
  if (path.starts_with('\\')) return "the path has no drive letter.";
  if (entry.error != 0) return "the earlier version could not be saved (error " + std::to_string(entry.error) + ").";
  if (entry.before.kind == Kind::Unknown || now.kind == Kind::Unknown) return "it could not be examined.";
  return std::nullopt;
}

ChangeRecord MakeRecord(ChangeType type, const PathEntry& entry) {
  ChangeRecord record = {};
  record.type = type;
  mw::Narrow(entry.Path()).copy(record.file.path, kNameSize - 1);
  if (type == W95SRVR_FILE_MODIFIED || type == W95SRVR_FILE_DELETED) {
    BackupName(entry.backupNumber).copy(record.file.backupName, kNameSize - 1);
    record.file.old = {.creationTime = entry.before.creationTime,
                       .unused = {},
                       .lastWriteTime = entry.before.writeTime,
                       .sizeLow = entry.before.size.LowPart,
                       .sizeHigh = entry.before.size.HighPart,
                       .attributes = entry.before.attributes,
                       .backupNumber = entry.backupNumber};
  }
  return record;
}

// A file that has become a folder, or the reverse, gives two records.
void AddChanges(const PathEntry& entry, Kind now, Outcome& outcome) {
  const Kind before = entry.before.kind;
  if (before == now) {
    outcome.changes.push_back(MakeRecord(W95SRVR_FILE_MODIFIED, entry));
    return;
  }
  if (before != Kind::Absent) {
    outcome.changes.push_back(MakeRecord(before == Kind::File ? W95SRVR_FILE_DELETED : W95SRVR_DIR_DELETED, entry));
  }
  if (now != Kind::Absent) {
    outcome.changes.push_back(MakeRecord(now == Kind::File ? W95SRVR_FILE_CREATED : W95SRVR_DIR_CREATED, entry));
  }
}

// True when the path has changed and that is now on record.
bool Settle(const Journal& journal, const PathEntry& entry, Outcome& outcome) {
  const FileState now = ReadFileState(entry.Path());
  if (!HasChanged(journal, entry, now)) return false;
  if (const auto obstacle = Obstacle(entry, now)) {
    outcome.unrecorded.push_back(Sentence(entry.Path(), *obstacle));
    return false;
  }
  AddChanges(entry, now.kind, outcome);
  return true;
}

void SettlePaths(Journal& journal, Outcome& outcome) {
  std::map<std::wstring, const PathEntry*> sorted;
  for (const PathEntry* entry : journal.Paths()) {
    sorted.emplace(Folded(entry->Path()), entry);
  }
  for (const auto& [foldedPath, entry] : sorted) {
    if (!Settle(journal, *entry, outcome) && entry->backupNumber != 0) {
      Discard(journal.BackupPath(entry->backupNumber));
    }
  }
}

}  // namespace

Outcome WorkOutOutcome(Journal& journal) {
  Outcome outcome;
  SettlePaths(journal, outcome);
  for (const Member* member : journal.Members()) {
    if (!member->entered) outcome.unrecorded.push_back(Sentence(member->Name(), "the program could not be watched."));
    if (member->outlived) {
      outcome.unrecorded.push_back(Sentence(
          member->Name(), "it still ran when the setup ended, and what it has changed since is not recorded."));
    }
  }
  if (journal.IsIncomplete()) outcome.unrecorded.push_back("There was not enough memory to record every change.");
  return outcome;
}

}  // namespace capture
