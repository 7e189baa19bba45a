// Finds, reads and writes the central directory of a ZIP archive. Failures are thrown as Error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "undo/archive/formats/random_source.h"
#include "undo/archive/formats/zip_records.h"

namespace archive {

// The end record in the last 22 bytes, where it is when the archive has no comment.
std::optional<EndRecord> FinalEndRecord(RandomSource& source);

struct DirectoryLocation {
  uint64_t start = 0;
  uint64_t endRecordOffset = 0;
  uint16_t declaredEntries = 0;
};

// Throws kDamaged when there is no end record. `shortEndRecord` is for the ZIP variant with the 18-byte record.
DirectoryLocation ArchiveLocateDirectory(RandomSource& source, bool shortEndRecord);

// The archive comment as it is stored.
std::string ArchiveReadComment(RandomSource& source, const DirectoryLocation& location);

// Reads the record at `position` and moves `position` behind it; nothing at the end of the directory.
std::optional<CentralRecord> ArchiveReadEntry(RandomSource& source, uint64_t& position);

// The size of all that belongs to an entry outside the directory: local header, data and data descriptor.
uint64_t LocalEntrySize(RandomSource& source, const CentralRecord& record);

// The local header with its name and extra field.
std::string LocalHeaderBytes(const CentralRecord& record);

// Writes central records one behind the other, and makes the end record for them.
class DirectoryWriter {
 public:
  explicit DirectoryWriter(ByteSink& target) : target_(target) {}

  // The lengths in the header are set from the record's strings.
  void Add(const CentralRecord& record);

  // `end` with the counts and the size of the records added, followed by the comment.
  std::string EndRecordBytes(const std::string& comment, EndRecord end = {}) const;

  // Writes the end record behind the records.
  void Finish(const std::string& comment = "", const EndRecord& end = {});

  uint32_t Count() const { return count_; }

 private:
  ByteSink& target_;
  uint32_t count_ = 0;
  uint32_t size_ = 0;
};

}  // namespace archive
