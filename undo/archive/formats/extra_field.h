// The blocks of an entry's extra field, and the two that are the engine's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace archive {

// Whether the extra field says that the entry's data descriptor has 64-bit sizes.
bool HasZip64Block(std::string_view extra);

// The file version of the version block; nothing when there is no block or its version is zero.
std::optional<uint64_t> ArchiveFindVersionBlock(std::string_view extra);

// The UTF-8 name in Info-ZIP's Unicode path block, unless the block was written for another stored name than this one.
std::optional<std::string_view> FindUnicodePathBlock(std::string_view extra, std::string_view storedName);

// The path of the first long-name block.
std::optional<std::string_view> FindLongNameBlock(std::string_view extra);

std::string MakeVersionBlock(uint64_t fileVersion);
std::string MakeLongNameBlock(std::string_view longPath);

}  // namespace archive
