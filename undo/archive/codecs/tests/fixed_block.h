// Writes deflate symbols with the fixed codes, one by one.
#pragma once

#include "undo/archive/codecs/deflate_format.h"
#include "undo/archive/codecs/tests/bit_string.h"

namespace archive::test {

inline void StartBlock(BitString& out, BlockType type, bool finalBlock = true) {
  out.Put(finalBlock, 1).Put(static_cast<uint32_t>(type), 2);
}

inline void PutFixedSymbol(BitString& out, uint32_t symbol) {
  static const std::vector<uint32_t> codes = CanonicalCodes(kFixedLiteralLengths);
  out.PutCode(codes[symbol], kFixedLiteralLengths[symbol]);
}

inline uint32_t RangeHolding(std::span<const SymbolRange> ranges, uint32_t value) {
  uint32_t index = ranges.size() - 1;
  while (ranges[index].base > value) {
    --index;
  }
  return index;
}

inline void PutFixedMatch(BitString& out, uint32_t length, uint32_t distance) {
  const uint32_t index = RangeHolding(kLengthRanges, length);
  PutFixedSymbol(out, kFirstLengthSymbol + index);
  out.Put(length - kLengthRanges[index].base, kLengthRanges[index].extraBits);
  const uint32_t symbol = RangeHolding(kDistanceRanges, distance);
  out.PutCode(symbol, 5).Put(distance - kDistanceRanges[symbol].base, kDistanceRanges[symbol].extraBits);
}

}  // namespace archive::test
