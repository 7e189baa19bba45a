// The file into which an entry is extracted.
#pragma once

#include <optional>
#include <string>

#include "undo/archive/io/temp_file.h"

namespace archive {

// A file that exists already is replaced last, so that a full disk, a read error or an abort never costs it. Output
// that is not finished is deleted.
class OutputFile {
 public:
  OutputFile(const std::string& path, const std::optional<FileFacts>& existing);

  // Null when the file could not be created.
  ArchiveFile* File() { return pending_.IsOpen() ? &pending_.File() : nullptr; }

  // Closes the file and puts it in its place. False, with the existing file untouched, when that cannot be replaced.
  bool Finish();

 private:
  bool ReplaceExisting();

  std::string path_;
  std::optional<FileFacts> existing_;
  PendingFile pending_;
};

}  // namespace archive
