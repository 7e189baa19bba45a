// An archive is never changed in place: a new one is built in temporary files, and takes the old one's place when
// whole.
#pragma once

#include <optional>
#include <string>

#include "undo/archive/entry_walk.h"
#include "undo/archive/io/temp_file.h"

namespace archive {

// The date that the archive file gets.
enum class ArchiveDate { Now, Unchanged, NewestEntry };

// Failures are thrown. Until the commit has succeeded the archive stays as it was.
class Rewrite {
 public:
  Rewrite(Context& context, OpenArchive& archive);

  // The entries of the old archive in turn. Those that are not copied are gone from the new one.
  std::optional<Entry> NextOldEntry();

  // Copies an entry of the old archive with all its bytes as they are stored.
  void ArchiveCopyEntry(CentralRecord record);

  // For a new entry: its local header and data go to the end of the body, and then its record is added.
  ArchiveFile& Body() { return body_.File(); }
  uint32_t EndOfBody();
  void AddRecord(const CentralRecord& record);

  uint32_t EntryCount() const { return directory_.Count(); }

  // Swaps the archives by renames, so that there is a whole one at every moment, and opens the archive again.
  void ArchiveCommitRewrite(ArchiveDate date);

 private:
  void AppendDirectory();
  std::optional<FILETIME> TimeFor(ArchiveDate date);
  std::string MoveBesideArchive();

  Reporter& reporter_;
  OpenArchive& archive_;
  std::optional<EntryWalk> oldEntries_;
  uint32_t oldEntriesSeen_ = 0;
  std::string comment_;
  TempFile body_;
  TempFile directoryFile_;
  DirectoryWriter directory_;
  std::optional<DosTime> newest_;
};

}  // namespace archive
