// Compares one record with the machine as it is now.
#pragma once

#include <optional>
#include <string>

#include "undo/engine/restore/ini_text.h"
#include "undo/engine/store/dif_file.h"

namespace undo {

/// A key that may not be read exists too.
bool KeyExists(const char* path);

class Inspector {
 public:
  Inspector(DifFile& file, bool proposesChangesSince) : file_(file), proposesChangesSince_(proposesChangesSince) {}

  /// Fills the record's analysis, which is clear except for the count of what was found below it.
  void Inspect(StoredRecord& record);

 private:
  // Each notes the current data in the analysis, and returns the facts for Decide.
  DWORD InspectFile(DifRecord& record) const;
  DWORD InspectIni(DifRecord& record);

  DifFile& file_;
  const bool proposesChangesSince_;
  // The records of one INI file follow one another.
  std::string iniPath_;
  std::optional<IniText> ini_;
};

}  // namespace undo
