// The undo of single records: what the analysis decided, done to the machine.
#pragma once

#include <map>
#include <set>
#include <string>

#include "undo/engine/restore/ini_text.h"
#include "undo/engine/restore/undo_archive.h"

namespace undo {

/// What became of a step: the counter that it adds to, or null when there was nothing to do.
using Outcome = DWORD RestoreCounters::*;
inline constexpr Outcome kFailed = &RestoreCounters::failures;

class FileSteps {
 public:
  explicit FileSteps(UndoArchive& archive) : archive_(archive) {}
  FileSteps(const FileSteps&) = delete;
  FileSteps& operator=(const FileSteps&) = delete;
  ~FileSteps();

  /// For a file or a folder. Only an empty folder is removed.
  Outcome Undo(const DifRecord& record);

 private:
  Outcome RemoveFolder(const std::string& path);
  Outcome RemoveFile(const std::string& path);
  Outcome PutBack(const DifRecord& record);
  /// Counts a deletion, and says whether the shell is to hear of this one by itself.
  bool IsToldSingly(const std::string& path);
  bool EmptiesAtNextStart(const std::string& folder) const;

  UndoArchive& archive_;
  std::set<std::string> goingAtNextStart_;  // paths, their case folded
  std::map<std::string, DWORD> deletionsByFolder_;
};

/// For a key or a value. Only an empty key is deleted.
Outcome UndoRegistryRecord(const DifRecord& record);

/// For a section or an entry. Only an empty section is removed; false otherwise.
bool UndoIniRecord(const DifRecord& record, IniText& text);

/// The entry of which a record speaks.
IniEntryName EntryNameOf(const DifRecord& record);

}  // namespace undo
