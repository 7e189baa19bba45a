// One open archive: its file, its kind, and the work file through which a foreign archive is read.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "undo/archive/context.h"
#include "undo/archive/disk_set.h"
#include "undo/archive/extracting/entry_index.h"
#include "undo/archive/formats/archive_kind.h"
#include "undo/archive/io/temp_file.h"

namespace archive {

class OpenArchive {
 public:
  // `path` is absolute; `mode` is that of Et4ZipOpen. Throws Error, and then leaves no file behind that it created.
  OpenArchive(Context& context, const std::string& path, int32_t mode);

  // Deletes an archive that this open created and that has no entries.
  ~OpenArchive();

  HANDLE Handle() const { return disks_.Handle(); }
  const std::string& Path() const { return disks_.Path(); }
  ArchiveKind Kind() const { return plan_.kind; }

  DiskSet& Disks() { return disks_; }
  ArchiveFile& File() { return disks_.File(); }

  // The file that holds the central directory.
  ArchiveFile& DirectoryFile() { return workFile_ ? workFile_->File() : File(); }

  // In long-name mode an entry with a long-name block goes by that block's path. The mode stays on until the close.
  bool LongNames() const { return longNames_; }
  void UseLongNames() { longNames_ = true; }

  // Null unless this is a plain ZIP archive whose entries and their names stay as they are.
  EntryIndex* Index() { return plan_.kind == ArchiveKind::Zip && !plan_.writable && !longNames_ ? &index_ : nullptr; }

  // Each throws when the archive is not open for update, or is of a kind that cannot be changed.
  void RequireWriteAccess() const;
  void RequireChangeableKind() const;

 private:
  // How the file is to be opened.
  struct Plan {
    ArchiveKind kind = ArchiveKind::Zip;
    bool writable = false;
    DWORD disposition = OPEN_EXISTING;

    bool Creates() const { return disposition != OPEN_EXISTING; }
  };

  static Plan ChoosePlan(const std::string& path, int32_t mode);
  bool HasEntries();

  Plan plan_;
  bool longNames_;
  DiskSet disks_;
  std::optional<OwnFiles::Membership> ownFile_;
  std::optional<TempFile> workFile_;
  EntryIndex index_;
};

}  // namespace archive
