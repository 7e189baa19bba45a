// An undo archive as the restore side uses it: its header record and the earlier versions of files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "undo/engine/store/archive_header.h"
#include "undo/engine/store/dif_record.h"

namespace undo {

class UndoArchive {
 public:
  /// `mode` is that of Et4ZipOpen.
  UndoArchive(const std::string& path, int32_t mode);
  UndoArchive(const UndoArchive&) = delete;
  UndoArchive& operator=(const UndoArchive&) = delete;
  ~UndoArchive();

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

  /// Writes a file's earlier version, with its times and attributes, to the new file `path`. False when the member is
  /// missing, damaged or not the version that was recorded; `path` may then hold a part of it.
  bool ExtractVersion(const DifFileData& version, const std::string& path);

  /// Moves a file into the archive, in place of the member of its name.
  bool Store(const std::string& path);

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

bool ReadArchiveHeader(const std::string& archive, ArchiveHeader& header);

/// As IRESTLIB_SetArchiveDescription.
DWORD SetArchiveDescription(const std::string& archive, std::string_view description);

}  // namespace undo
