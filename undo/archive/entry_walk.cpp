// Reads central records and gives each the name by which the engine knows it.
#include "undo/archive/entry_walk.h"

#include <algorithm>

#include "undo/archive/formats/extra_field.h"
#include "undo/archive/formats/utf8.h"
#include "undo/archive/io/names.h"

namespace archive {
namespace {

constexpr size_t kReadAheadSize = 16384;

// The systems whose names are bytes of UTF-8, which Info-ZIP stores as they are.
bool IsFromUnix(const CentralRecord& record) {
  constexpr uint8_t kUnix = 3;
  constexpr uint8_t kMacOsX = 19;
  const auto host = static_cast<uint8_t>(record.header.versionMadeBy >> 8);
  return host == kUnix || host == kMacOsX;
}

std::string EntryName(const CentralRecord& record, bool longNames) {
  const auto longPath = longNames ? FindLongNameBlock(record.extra) : std::nullopt;
  const auto unicodePath = longPath ? std::nullopt : FindUnicodePathBlock(record.extra, record.name);
  const std::string stored = UpToZero(longPath.value_or(unicodePath.value_or(record.name)));
  // Archivers say so by the flag or by a block, or (on Unix, whose names are in UTF-8 anyway) not at all. The engine's
  // own long-name block is in the OEM code page, as it always was.
  const bool isUtf8 =
      unicodePath || (!longPath && (record.HasFlag(kFlagUtf8Name) || (IsFromUnix(record) && IsValidUtf8(stored))));
  // A name too long to be a path is kept whole all the same: the entry is listed and kept, and only its extraction
  // is refused.
  std::string name = WithoutCurrentFolderParts(WithSlashes(isUtf8 ? FromUtf8(stored) : FromOem(stored)));
  // Two slashes stay, so that a network path is still recognised as one.
  if (longPath && name.starts_with('/') && !name.starts_with("//")) name.erase(0, 1);
  return name;
}

}  // namespace

EntryWalk::EntryWalk(OpenArchive& archive)
    : longNames_(archive.LongNames()),
      location_(ArchiveLocateDirectory(archive.DirectoryFile(), archive.Kind() == ArchiveKind::ShortEndZip)),
      directory_(archive.DirectoryFile()),
      position_(location_.start) {}

std::optional<Entry> EntryWalk::ArchiveNextEntry() {
  std::optional<CentralRecord> record = ArchiveReadEntry(directory_, position_);
  if (!record) return std::nullopt;
  std::string name = EntryName(*record, longNames_);
  return Entry{std::move(*record), std::move(name)};
}

size_t EntryWalk::ReadAhead::ReadAt(uint64_t offset, void* buffer, size_t count) {
  if (offset < start_ || offset + count > start_ + bytes_.size()) {
    bytes_ = source_.ReadUpTo(offset, std::max(count, kReadAheadSize));
    start_ = offset;
  }
  return bytes_.copy(static_cast<char*>(buffer), count, static_cast<size_t>(offset - start_));
}

}  // namespace archive
