// Files that go away again unless the work on them is finished.
#pragma once

#include <optional>
#include <string>

#include "undo/archive/io/archive_file.h"
#include "undo/archive/io/own_files.h"

namespace archive {

// A new file, open for reading and writing. It is deleted with this object unless it was kept.
class PendingFile {
 public:
  // With CREATE_NEW, or with OPEN_EXISTING for a file that the caller has just made.
  PendingFile(std::string path, DWORD disposition);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  bool IsOpen() const { return file_.has_value(); }
  ArchiveFile& File() { return *file_; }
  const std::string& Path() const { return path_; }

  void Close() { file_.reset(); }

  // Closes the file and leaves alone whatever has its path from now on.
  void Keep();

 private:
  std::string path_;
  std::optional<ArchiveFile> file_;
  bool owned_;
};

// A pending file in the system's temporary folder, and in the own-file list.
class TempFile : public PendingFile {
 public:
  // Throws `failure` when there is no file to be had.
  explicit TempFile(OwnFiles& ownFiles, int16_t failure = kWriteFailed);

 private:
  OwnFiles::Membership membership_;
};

// Deletes the temporary files that an engine which was killed at its work has left. One that is in use cannot be
// deleted, and one that is younger than an hour may belong to work that has only just begun or ended.
void RemoveAbandonedTempFiles();

}  // namespace archive
