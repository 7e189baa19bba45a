// Planning and writing the file contents of an undo or a redo.
#include "standins/mwprbmgr/file_transaction.h"

#include <utility>

#include "standins/file_image.h"
#include "support/file.h"
#include "support/path.h"

namespace {

std::optional<FileImage> ImageAfter(const FixStep& step, const FileChange& change, const FileImage& present,
                                    Direction direction) {
  // Finding the goal already there is no obstacle: an earlier attempt may have ended before it could update the log.
  if (present == change.before || present == change.after) {
    return direction == Direction::Undo ? change.before : change.after;
  }
  if (!present.exists) return std::nullopt;
  std::optional<std::string> followed = ReplayLineOperations(step.records, change, present.bytes, direction);
  if (!followed) return std::nullopt;
  return FileImage{true, std::move(*followed)};
}

bool ChangeFile(const std::string& path, const FileImage& from, const FileImage& to) {
  if (from == to) return true;
  return to.exists ? mw::SaveFile(path, to.bytes) : mw::RemoveFile(path);
}

}  // namespace

// The first mention of a file reads it; null when that fails.
FileChange* FileTransaction::PlannedChangeOf(const std::string& path) {
  for (FileChange& planned : planned_) {
    if (mw::SameName(planned.path, path)) return &planned;
  }
  const std::optional<FileImage> present = ReadFileImage(path);
  return present ? &planned_.emplace_back(FileChange{path, *present, *present}) : nullptr;
}

bool FileTransaction::Plan(FixStep& step, Direction direction) {
  for (FileChange& change : step.changes) {
    // A kill may also have come while the fix replaced the file.
    if (!change.afterKnown) mw::RecoverReplacement(change.path);
    FileChange* planned = PlannedChangeOf(change.path);
    // The fix was killed before it could be told what it had written, which can only be what the file holds now.
    if (planned && !change.afterKnown) {
      if (direction != Direction::Undo) return false;
      change.after = planned->after;
      change.afterKnown = true;
    }
    std::optional<FileImage> goal = planned ? ImageAfter(step, change, planned->after, direction) : std::nullopt;
    if (!goal) return false;
    planned->after = std::move(*goal);
  }
  return true;
}

bool FileTransaction::Commit() {
  for (const FileChange& planned : planned_) {
    if (!ChangeFile(planned.path, planned.before, planned.after)) {
      RollBack();
      return false;
    }
    ++written_;
  }
  return true;
}

void FileTransaction::RollBack() {
  while (written_ > 0) {
    const FileChange& planned = planned_[--written_];
    ChangeFile(planned.path, planned.after, planned.before);
  }
}
