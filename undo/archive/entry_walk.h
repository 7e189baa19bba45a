// Steps through the entries of an open archive.
#pragma once

#include <optional>
#include <string>

#include "undo/archive/formats/zip_directory.h"
#include "undo/archive/open_archive.h"

namespace archive {

struct Entry {
  CentralRecord record;  // As stored, and so fit to be written back.
  std::string name;      // In the ANSI code page with '/' between folders; in long-name mode the long path.

  bool IsFolder() const { return (record.DosAttributes() & kAttributeFolder) || name.ends_with('/'); }
  bool IsLabel() const { return !IsFolder() && (record.DosAttributes() & kAttributeLabel); }
};

class EntryWalk {
 public:
  // Locates the directory, or throws.
  explicit EntryWalk(OpenArchive& archive);

  // Nothing at the end of the directory.
  std::optional<Entry> ArchiveNextEntry();

  const DirectoryLocation& Location() const { return location_; }

  // Where the next entry stands in the directory.
  uint64_t Position() const { return position_; }
  void MoveTo(uint64_t position) { position_ = position; }

 private:
  // Reads ahead: most records are a few dozen bytes.
  class ReadAhead final : public RandomSource {
   public:
    explicit ReadAhead(RandomSource& source) : source_(source) {}
    uint64_t Size() override { return source_.Size(); }
    size_t ReadAt(uint64_t offset, void* buffer, size_t count) override;

   private:
    RandomSource& source_;
    uint64_t start_ = 0;
    std::string bytes_;
  };

  bool longNames_;
  DirectoryLocation location_;
  ReadAhead directory_;
  uint64_t position_;
};

}  // namespace archive
