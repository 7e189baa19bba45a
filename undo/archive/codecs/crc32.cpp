// The CRC-32, sixteen bytes at a time.
#include "undo/archive/codecs/crc32.h"

#include "undo/archive/codecs/crc32_table.h"
#include "undo/archive/codecs/raw_memory.h"

namespace archive {
namespace {

constexpr size_t kStride = 16;

// Table n tells what a byte adds to the CRC when n more bytes follow it, so a stride's lookups need not wait for each
// other.
constexpr auto kTables = [] {
  std::array<Crc32Table, kStride> tables{kCrc32Table};
  for (size_t following = 1; following < kStride; ++following) {
    for (size_t byte = 0; byte < kCrc32Table.size(); ++byte) {
      tables[following][byte] = Crc32Step(tables[following - 1][byte], 0);
    }
  }
  return tables;
}();

template <size_t kFollowing>
uint32_t ShareOfWord(uint32_t word) {
  return kTables[kFollowing + 3][word & 0xFF] ^ kTables[kFollowing + 2][(word >> 8) & 0xFF] ^
         kTables[kFollowing + 1][(word >> 16) & 0xFF] ^ kTables[kFollowing][word >> 24];
}

}  // namespace

uint32_t Crc32Update(const void* buffer, size_t length, uint32_t crc) {
  const auto* next = static_cast<const uint8_t*>(buffer);
  for (; length >= kStride; length -= kStride, next += kStride) {
    const uint32_t rest =
        ShareOfWord<8>(LoadWord(next + 4)) ^ ShareOfWord<4>(LoadWord(next + 8)) ^ ShareOfWord<0>(LoadWord(next + 12));
    crc = rest ^ ShareOfWord<12>(LoadWord(next) ^ crc);
  }
  for (; length > 0; --length) {
    crc = Crc32Step(crc, *next++);
  }
  return crc;
}

}  // namespace archive
