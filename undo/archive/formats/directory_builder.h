// Builds a ZIP central directory from the headers of a foreign or multi-part archive.
#pragma once

#include <cstdint>
#include <string>

#include "undo/archive/formats/archive_kind.h"
#include "undo/archive/formats/zip_directory.h"

namespace archive {

// The disk number that asks for the last disk of a set while its number is not known.
inline constexpr uint32_t kLastDisk = 10000;

// The method of a tar entry that is a link or a device, and so has no data from which to make the file.
inline constexpr uint16_t kMethodNotAFile = 0xFFFF;

// An archive, with what the builders need from the system around it.
class ForeignArchive {
 public:
  virtual ~ForeignArchive() = default;

  // The file on the current disk.
  virtual RandomSource& Source() = 0;

  // The file's name without its folder, in the OEM code page.
  virtual std::string FileName() const = 0;

  // Has the user insert a disk of the set (the first is 1) and makes it the current one, or throws.
  virtual void ArchiveAskForDisk(uint32_t disk) = 0;

  // Notes which disk the current one has turned out to be.
  virtual void SetCurrentDisk(uint32_t disk) = 0;

  virtual DosTime LocalTime(int64_t unixTime) const = 0;
};

// Writes the directory and its end record, for a kind that NeedsWorkFile. Ends on any input; throws Error.
void ArchiveBuildDirectory(ArchiveKind kind, ForeignArchive& archive, ByteSink& workFile);

}  // namespace archive
