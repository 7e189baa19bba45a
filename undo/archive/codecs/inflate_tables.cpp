// Fills inflate's lookup tables from the codes of a block.
#include "undo/archive/codecs/inflate_tables.h"

namespace archive {
namespace {

constexpr TableEntry SearchFrom(uint32_t length) { return kSpecialFlag | (length << 16); }

// No deflate code is that long, so the search fails.
constexpr TableEntry kInvalid = SearchFrom(kLongestCode);

// Base 0 for a symbol that is no length.
SymbolRange LengthRangeOf(uint32_t symbol) {
  const uint32_t index = symbol - kFirstLengthSymbol;
  return index < kLengthRanges.size() ? kLengthRanges[index] : SymbolRange{};
}

// `following` are the bits after the code.
inline TableEntry LiteralEntry(CodedSymbol coded, uint32_t following) {
  if (coded.symbol < kEndOfBlock) {
    return kLiteralFlag | (coded.symbol << 8) | coded.length;
  }
  const SymbolRange range = LengthRangeOf(coded.symbol);
  if (range.base == 0) {
    return coded.symbol == kEndOfBlock ? kSpecialFlag | kEndOfBlockFlag | coded.length : kInvalid;
  }
  return ((range.base + LowBits(following, range.extraBits)) << 16) | (coded.length + range.extraBits);
}

TableEntry DistanceEntry(CodedSymbol coded) {
  if (coded.symbol >= kDistanceRanges.size()) {
    return kInvalid;
  }
  const SymbolRange range = kDistanceRanges[coded.symbol];
  return (uint32_t{range.base} << 16) | (coded.length << 8) | (coded.length + range.extraBits);
}

// A table grows one index bit at a time: doubling it repeats the entries of all shorter codes.
void Widen(std::span<TableEntry> table, uint32_t bits) {
  const uint32_t half = 1u << (bits - 1);
  std::copy_n(table.begin(), half, table.begin() + half);
}

}  // namespace

InflateTables::InflateTables(const BlockCodes& codes) : codes_(codes) {
  FillLiterals();
  FillDistances();
}

void InflateTables::FillLiterals() {
  // A length has to wait until the index is wide enough for its extra bits too.
  struct Waiting {
    CodedSymbol coded;
    uint32_t code;
    uint32_t extraBits;
  };
  std::array<Waiting, kLiteralSymbols - kEndOfBlock> waiting;
  size_t waitingCount = 0;

  literals_[0] = SearchFrom(kLiteralBits + 1);
  for (uint32_t bits = 1; bits <= kLiteralBits; ++bits) {
    Widen(literals_, bits);
    codes_.literals.ForEachCode(bits, [&](uint32_t symbol, uint32_t code) {
      if (symbol <= kEndOfBlock) {
        literals_[code] = LiteralEntry({symbol, bits}, 0);
      } else {
        literals_[code] = SearchFrom(bits);
        waiting[waitingCount++] = {{symbol, bits}, code, LengthRangeOf(symbol).extraBits};
      }
    });
    for (const auto& [coded, code, extraBits] : std::span(waiting).first(waitingCount)) {
      if (coded.length + extraBits != bits) {
        continue;
      }
      for (uint32_t extra = 0; extra < 1u << extraBits; ++extra) {
        literals_[code | (extra << coded.length)] = LiteralEntry(coded, extra);
      }
    }
  }
}

void InflateTables::FillDistances() {
  distances_[0] = SearchFrom(kDistanceBits + 1);
  for (uint32_t bits = 1; bits <= kDistanceBits; ++bits) {
    Widen(distances_, bits);
    codes_.distances.ForEachCode(bits, [&](uint32_t symbol, uint32_t code) {
      distances_[code] = DistanceEntry({symbol, bits});
    });
  }
}

TableEntry InflateTables::SearchLiteral(uint32_t bits, TableEntry lacking) const {
  const CodedSymbol coded = codes_.literals.Find(bits, lacking >> 16);
  return LiteralEntry(coded, bits >> coded.length);
}

TableEntry InflateTables::SearchDistance(uint32_t bits) const {
  return DistanceEntry(codes_.distances.Find(bits, kDistanceBits + 1));
}

}  // namespace archive
