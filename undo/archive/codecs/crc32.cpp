// The CRC-32. Long buffers are first folded into a short one with the same CRC, which takes no table lookups.
#include "undo/archive/codecs/crc32.h"

#include <algorithm>

#include "undo/archive/codecs/crc32_table.h"
#include "undo/archive/codecs/raw_memory.h"

namespace archive {
namespace {

constexpr size_t kWordSize = 4;

// Table n tells what a byte adds to the CRC when n more bytes follow it, so that a word's lookups need not wait for
// each other.
constexpr auto kTables = [] {
  std::array<Crc32Table, kWordSize> tables{kCrc32Table};
  for (size_t following = 1; following < kWordSize; ++following) {
    for (size_t byte = 0; byte < kCrc32Table.size(); ++byte) {
      tables[following][byte] = Crc32Step(tables[following - 1][byte], 0);
    }
  }
  return tables;
}();

uint32_t WordStep(uint32_t crc, uint32_t word) {
  word ^= crc;
  return kTables[3][word & 0xFF] ^ kTables[2][(word >> 8) & 0xFF] ^ kTables[1][(word >> 16) & 0xFF] ^
         kTables[0][word >> 24];
}

// The CRC polynomial divides x^300 + x^155 + x^117 + x^89 + 1, and so also its 32nd power, which has the same form in
// words. Clearing a word and XOR-ing it into the words 145, 183, 211 and 300 places later therefore keeps the CRC.
constexpr size_t kReach = 300;
constexpr size_t kBatchWords = 2048;

// What the earlier words add to a word. `earlier` points at the one kReach places before it.
uint32_t FoldedIn(const uint32_t* earlier) { return earlier[0] ^ earlier[89] ^ earlier[117] ^ earlier[155]; }

// Clears all words but the last kReach in that way, and takes the CRC of those.
uint32_t FoldWords(const uint8_t* next, size_t words, uint32_t crc) {
  std::array<uint32_t, kReach + kBatchWords> cleared;
  std::fill_n(cleared.begin(), kReach, 0);
  cleared[0] = crc;  // reaches the first word, and no other
  for (size_t left = words - kReach; left > 0;) {
    const size_t batch = std::min(left, kBatchWords);
#pragma GCC unroll 8
    for (size_t index = 0; index < batch; ++index) {
      cleared[kReach + index] = LoadWord(next + index * kWordSize) ^ FoldedIn(&cleared[index]);
    }
    std::copy_n(&cleared[batch], kReach, cleared.begin());
    next += batch * kWordSize;
    left -= batch;
  }
  std::fill_n(&cleared[kReach], kReach, 0);
  crc = 0;
  for (size_t index = 0; index < kReach; ++index) {
    crc = WordStep(crc, LoadWord(next + index * kWordSize) ^ FoldedIn(&cleared[index]));
  }
  return crc;
}

}  // namespace

uint32_t Crc32Update(const void* buffer, size_t length, uint32_t crc) {
  const auto* next = static_cast<const uint8_t*>(buffer);
  const size_t words = length / kWordSize;
  if (words > kReach) {
    crc = FoldWords(next, words, crc);
  } else {
    for (size_t index = 0; index < words; ++index) {
      crc = WordStep(crc, LoadWord(next + index * kWordSize));
    }
  }
  for (size_t index = words * kWordSize; index < length; ++index) {
    crc = Crc32Step(crc, next[index]);
  }
  return crc;
}

}  // namespace archive
