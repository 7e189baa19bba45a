// Walks and builds extra-field blocks.
#include "undo/archive/formats/extra_field.h"

#include "undo/archive/codecs/crc32.h"
#include "undo/archive/formats/random_source.h"

namespace archive {
namespace {

constexpr size_t kBlockHeaderSize = 4;  // The identifier and the size of the data.
constexpr std::string_view kZip64Id{"\x01\x00", 2};
constexpr std::string_view kOwnId = "TH";
constexpr std::string_view kVersionSubtype = "CP";
constexpr std::string_view kLongNameSubtype = "Cp";
constexpr std::string_view kUnicodePathId = "up";
constexpr std::string_view kUnicodePathVersion = "\x01";

// What follows the subtype in the first block that has this identifier and subtype.
std::optional<std::string_view> FindBlock(std::string_view extra, std::string_view id, std::string_view subtype) {
  while (extra.size() >= kBlockHeaderSize) {
    const size_t size = static_cast<uint8_t>(extra[2]) | static_cast<uint8_t>(extra[3]) << 8;
    if (size > extra.size() - kBlockHeaderSize) break;
    const std::string_view data = extra.substr(kBlockHeaderSize, size);
    if (extra.starts_with(id) && data.starts_with(subtype)) return data.substr(subtype.size());
    extra.remove_prefix(kBlockHeaderSize + size);
  }
  return std::nullopt;
}

std::string MakeOwnBlock(std::string_view subtype, std::string_view content) {
  const auto size = static_cast<uint16_t>(subtype.size() + content.size());
  return std::string(kOwnId).append(BytesOf(size)).append(subtype).append(content);
}

}  // namespace

bool HasZip64Block(std::string_view extra) { return FindBlock(extra, kZip64Id, "").has_value(); }

std::optional<uint64_t> ArchiveFindVersionBlock(std::string_view extra) {
  const auto bytes = FindBlock(extra, kOwnId, kVersionSubtype);
  if (!bytes || bytes->size() < sizeof(uint64_t)) return std::nullopt;
  uint64_t version = 0;
  for (const char byte : bytes->substr(0, sizeof version)) version = version << 8 | static_cast<uint8_t>(byte);
  return version != 0 ? std::optional(version) : std::nullopt;
}

std::optional<std::string_view> FindUnicodePathBlock(std::string_view extra, std::string_view storedName) {
  const auto block = FindBlock(extra, kUnicodePathId, kUnicodePathVersion);
  uint32_t crc = 0;
  if (!block || block->size() <= sizeof crc) return std::nullopt;
  block->copy(reinterpret_cast<char*>(&crc), sizeof crc);
  // A tool that knows nothing of the block may have renamed the entry.
  if (crc != ~Crc32Update(storedName.data(), storedName.size(), kCrc32Start)) return std::nullopt;
  return block->substr(sizeof crc);
}

std::optional<std::string_view> FindLongNameBlock(std::string_view extra) {
  const auto path = FindBlock(extra, kOwnId, kLongNameSubtype);
  return path && !path->empty() ? path : std::nullopt;
}

std::string MakeVersionBlock(uint64_t fileVersion) {
  const std::string lowByteFirst = BytesOf(fileVersion);
  return MakeOwnBlock(kVersionSubtype, std::string(lowByteFirst.rbegin(), lowByteFirst.rend()));
}

std::string MakeLongNameBlock(std::string_view longPath) { return MakeOwnBlock(kLongNameSubtype, longPath); }

}  // namespace archive
