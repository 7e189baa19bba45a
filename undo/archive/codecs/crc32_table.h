// The lookup table of the CRC-32 and its single step, which the ZIP cipher uses too.
#pragma once

#include <array>
#include <cstdint>

namespace archive {

using Crc32Table = std::array<uint32_t, 256>;

inline constexpr Crc32Table kCrc32Table = [] {
  constexpr uint32_t kReflectedPolynomial = 0xEDB88320;
  Crc32Table table{};
  for (uint32_t byte = 0; byte < table.size(); ++byte) {
    uint32_t value = byte;
    for (int bit = 0; bit < 8; ++bit) {
      value = (value >> 1) ^ ((value & 1) != 0 ? kReflectedPolynomial : 0);
    }
    table[byte] = value;
  }
  return table;
}();

constexpr uint32_t Crc32Step(uint32_t crc, uint8_t byte) { return kCrc32Table[(crc ^ byte) & 0xFF] ^ (crc >> 8); }

}  // namespace archive
