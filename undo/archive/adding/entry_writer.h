// Writes new entries into an archive that is being rebuilt.
#pragma once

#include <string>

#include "undo/archive/adding/file_packer.h"
#include "undo/archive/adding/name_index.h"
#include "undo/archive/adding/rewrite.h"

namespace archive {

// Failures that end the operation are thrown.
class EntryWriter {
 public:
  EntryWriter(Context& context, Rewrite& rewrite, const ZipOptions& options);

  // False, with nothing written, for a file that cannot be opened, is too large or changes while it is read.
  // Afterwards the file's facts are those of the bytes that went in.
  bool WriteEntry(CollectedFile& file);

  void WriteLabel(const std::string& label);

 private:
  CentralRecord RecordFor(const CollectedFile& file) const;
  void BeginEntry(CentralRecord& record);
  void FinishEntry(CentralRecord& record);
  void WriteWithoutData(CentralRecord record);

  Reporter& reporter_;
  Rewrite& rewrite_;
  const ZipOptions& options_;
  FilePacker packer_;
  uint32_t dataStart_ = 0;
};

}  // namespace archive
