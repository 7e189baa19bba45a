// The file of an open archive, which for a spanned set or a catalog set is a different one on each disk.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "undo/archive/formats/directory_builder.h"
#include "undo/archive/io/archive_file.h"
#include "undo/archive/reporter.h"

namespace archive {

class DiskSet final : public ForeignArchive {
 public:
  DiskSet(Reporter& reporter, std::string path, ArchiveKind kind, FileAccess access);

  // Throws kAccessDenied.
  void Open(DWORD disposition);

  // Closes the file. A handle of no file takes its place, so that the caller still has one to close the archive with.
  void Release();

  void Delete();

  bool IsOpen() const { return open_; }
  HANDLE Handle() const { return file_.Handle(); }
  ArchiveFile& File() { return file_; }
  const std::string& Path() const { return path_; }

  // Moves to the disk on which an entry begins, or to the one after the current. Throws kAborted or kAccessDenied.
  void GoToDiskOf(const CentralRecord& record);
  void GoToNextDisk();

  RandomSource& Source() override { return file_; }
  std::string FileName() const override;
  void ArchiveAskForDisk(uint32_t disk) override;
  void SetCurrentDisk(uint32_t disk) override { disk_ = disk; }
  DosTime LocalTime(int64_t unixTime) const override;

 private:
  bool TryOpen(const std::string& path, DWORD disposition);
  bool HasLabelOf(uint32_t disk) const;
  void ArchiveChangeDisk(uint32_t disk);

  Reporter& reporter_;
  std::string path_;
  ArchiveKind kind_;
  FileAccess access_;
  ArchiveFile file_;
  bool open_ = false;
  uint32_t disk_ = 0;
};

}  // namespace archive
