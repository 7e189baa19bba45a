// The lookup tables of inflate's inner loop: what the next bits of the stream stand for.
#pragma once

#include "undo/archive/codecs/deflate_format.h"
#include "undo/archive/codecs/prefix_code.h"

namespace archive {

struct BlockCodes {
  PrefixCode<kLiteralSymbols> literals;
  PrefixCode<kDistanceSymbols> distances;
};

// An entry holds in its low byte the number of bits that it uses up, and above that:
//   a literal   kLiteralFlag, and the byte in bits 8-15
//   a length    the length from bit 16; its extra bits are part of the table index
//   a distance  the length of the code alone in bits 8-12, and the base from bit 16
//   the end     kSpecialFlag and kEndOfBlockFlag
//   all else    kSpecialFlag and no bits to use up; from bit 16 the shortest length that the code can have
using TableEntry = uint32_t;
inline constexpr TableEntry kLiteralFlag = 0x80000000;
inline constexpr TableEntry kSpecialFlag = 0x8000;
inline constexpr TableEntry kEndOfBlockFlag = 0x4000;

// Too large for the work area, the tables are built on the stack for each stretch of a block.
class InflateTables {
 public:
  static constexpr uint32_t kLiteralBits = 11;
  static constexpr uint32_t kDistanceBits = 9;

  explicit InflateTables(const BlockCodes& codes);

  TableEntry Literal(uint32_t bits) const { return literals_[LowBits(bits, kLiteralBits)]; }
  TableEntry Distance(uint32_t bits) const { return distances_[LowBits(bits, kDistanceBits)]; }

  // The slow way, for what a table lacks. A code that is not found this way either is invalid.
  TableEntry SearchLiteral(uint32_t bits, TableEntry lacking) const;
  TableEntry SearchDistance(uint32_t bits) const;

 private:
  void FillLiterals();
  void FillDistances();

  const BlockCodes& codes_;
  std::array<TableEntry, 1 << kLiteralBits> literals_;
  std::array<TableEntry, 1 << kDistanceBits> distances_;
};

}  // namespace archive
