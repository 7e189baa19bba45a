// Writes the archives that no installed tool makes, field by field and without the engine's own record types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace samples {

// 17 May 1998, 12:30:20: the time of every sample entry.
inline constexpr uint16_t kDate = (1998 - 1980) << 9 | 5 << 5 | 17;
inline constexpr uint16_t kTime = 12 << 11 | 30 << 5 | 10;

std::string U16(size_t value);
std::string U32(size_t value);

struct Entry {
  std::string name;
  std::string data;
  std::optional<std::string> packed = {};  // The stored bytes, where they are not `data`.
  uint16_t method = 0;
  uint16_t flags = 0;
  uint16_t madeBy = 20;
  uint32_t attributes = 0x20;
  std::string extra = {};
  std::string comment = {};
};
using Entries = std::vector<Entry>;

// `prefix` goes before the first entry, and counts in the offsets.
std::string Zip(const Entries& entries, const std::string& comment = "", const std::string& prefix = "");

// The disks of a spanned set, each but the last of exactly `diskSize` bytes.
std::vector<std::string> SpannedZip(const Entries& entries, size_t diskSize);

// The parts of a catalog set. The first holds the catalog and `partSize` bytes of entries.
std::vector<std::string> Catalog(uint16_t version, const Entries& entries, size_t partSize);

std::string BareDirectory(const Entries& entries);

// A file of the ZIP variant with the 18-byte end record, which has these values in its two checked fields.
std::string ShortEndZip(uint16_t version, uint32_t size);

// A name's folder goes into an extended header.
std::string Lha(const Entries& entries);
std::string Arj(const Entries& entries);

// In these two, nonzero `flags` mark an entry as deleted, or as continued from an earlier cabinet.
std::string Zoo(const Entries& entries);
std::string Cabinet(const Entries& entries);

std::string Arc(const Entries& entries);

// A nonzero `method` is the type flag.
std::string Tar(const Entries& entries);

// `flags` are the header's. The name is stored when it is not empty, and so are the extra field and the comment.
std::string Gzip(const Entry& entry);

}  // namespace samples
