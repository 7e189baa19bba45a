// The CRC-32 of ZIP and gzip.
#pragma once

#include <cstddef>
#include <cstdint>

namespace archive {

inline constexpr uint32_t kCrc32Start = 0xFFFFFFFF;

// Advances `crc` over the bytes. It neither presets nor complements: start with kCrc32Start and complement the end
// value.
uint32_t Crc32Update(const void* buffer, size_t length, uint32_t crc);

}  // namespace archive
