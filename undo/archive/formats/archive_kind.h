// The kinds of archive that the engine knows, and how a file is recognised as one.
#pragma once

#include <optional>
#include <string_view>

#include "undo/archive/formats/random_source.h"

namespace archive {

enum class ArchiveKind {
  Zip = 1,
  Catalog,  // Versions 1 and 2: the parts of the set have their disk number as extension.
  SpannedZip,
  DirectoryOnly,
  Lha,
  Arj,
  Zoo,
  Arc,
  ShortEndZip,
  Catalog3,
  Tar,
  Gzip,
  SelfExtractor,
  Cabinet,
  Compress,
};

// `fileName` matters for its extension only. Nothing for a file of no known kind.
std::optional<ArchiveKind> ArchiveDetectKind(RandomSource& source, std::string_view fileName);

// The entries' data may lie on other disks. Such an archive can be read but never changed.
constexpr bool IsMultiPart(ArchiveKind kind) {
  using enum ArchiveKind;
  return kind == Catalog || kind == Catalog3 || kind == SpannedZip || kind == DirectoryOnly;
}

// The entries can be listed, but the engine has no decoder for them.
constexpr bool IsListedOnly(ArchiveKind kind) {
  using enum ArchiveKind;
  return kind == Lha || kind == Arj || kind == Zoo || kind == Arc || kind == Cabinet;
}

// A record's offset is that of the data itself: there is no local header.
constexpr bool IsUnixFormat(ArchiveKind kind) {
  using enum ArchiveKind;
  return kind == Tar || kind == Gzip || kind == Compress;
}

// The archive is read through a central directory built in a work file.
constexpr bool NeedsWorkFile(ArchiveKind kind) { return IsMultiPart(kind) || IsListedOnly(kind) || IsUnixFormat(kind); }

}  // namespace archive
