// Undoes or redoes steps of a fix in all their files, or in none.
#pragma once

#include <string>
#include <vector>

#include "standins/mwprbmgr/line_replay.h"
#include "standins/mwprbmgr/logged_fix.h"

class FileTransaction {
 public:
  // Works out what the step's files must hold, on top of the steps planned before. Writes nothing to the files.
  // False when a file cannot be read or has changed in a way that cannot be followed. An undo takes a file whose
  // content after the fix is not known as the fix left it, and so sets that content in the step, for a redo.
  bool Plan(FixStep& step, Direction direction);

  // Writes the planned files. After a failure those already written have been put back.
  bool Commit();

  // Puts the files back as they were before Commit.
  void RollBack();

 private:
  FileChange* PlannedChangeOf(const std::string& path);

  std::vector<FileChange> planned_;
  size_t written_ = 0;
};
