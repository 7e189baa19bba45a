// Table-driven decoding of deflate symbols, shaped for a processor with seven 32-bit registers.
#include "undo/archive/codecs/inflate_fast.h"

namespace archive {
namespace {

constexpr uint32_t kLiteralTableBits = 11;
constexpr uint32_t kDistanceTableBits = 9;

// What one round of the loop can read and write at most.
constexpr uint32_t kInputMargin = 32;
constexpr uint32_t kOutputMargin = 2 + kLongestMatch + kCopyStride;

// A table entry holds in its low byte the number of bits that it uses up, and above that:
//   a literal   kLiteral, and the byte in bits 8-15
//   a length    the length in bits 16-24; its extra bits are part of the table index
//   a distance  the length of the code alone in bits 8-12, and the base in bits 16-30
using Entry = uint32_t;
constexpr Entry kLiteral = 0x80000000;
constexpr Entry kSpecial = 0x8000;
constexpr Entry kNotInTable = kSpecial;  // the code is too long for the table, or there is no such code
constexpr Entry kBlockEnds = kSpecial | 0x4000;
constexpr Entry kInvalid = kSpecial | 0x2000;

// `following` are the bits after the code.
Entry LiteralEntry(CodedSymbol coded, uint32_t following) {
  if (coded.symbol < kEndOfBlock) {
    return kLiteral | (coded.symbol << 8) | coded.length;
  }
  if (coded.symbol == kEndOfBlock) {
    return kBlockEnds | coded.length;
  }
  if (coded.symbol - kFirstLengthSymbol >= kLengthRanges.size()) {
    return kInvalid;
  }
  const SymbolRange range = kLengthRanges[coded.symbol - kFirstLengthSymbol];
  return ((range.base + LowBits(following, range.extraBits)) << 16) | (coded.length + range.extraBits);
}

Entry DistanceEntry(CodedSymbol coded) {
  if (coded.symbol >= kDistanceRanges.size()) {
    return kInvalid;
  }
  const SymbolRange range = kDistanceRanges[coded.symbol];
  return (uint32_t{range.base} << 16) | (coded.length << 8) | (coded.length + range.extraBits);
}

uint32_t ExtraBitsOf(uint32_t literalSymbol) {
  const uint32_t index = literalSymbol - kFirstLengthSymbol;
  return index < kLengthRanges.size() ? kLengthRanges[index].extraBits : 0;
}

// A table grows one index bit at a time: doubling it repeats the entries of all shorter codes with one block copy.
void Widen(Entry* table, uint32_t bits) {
  const uint32_t half = 1u << (bits - 1);
  std::memcpy(table + half, table, half * sizeof(Entry));
}

struct Tables {
  explicit Tables(const BlockCodes& codes) {
    FillLiterals(codes.literals);
    distances[0] = kNotInTable;
    for (uint32_t length = 1; length <= kDistanceTableBits; ++length) {
      Widen(distances, length);
      codes.distances.ForEachCode(length, [&](uint32_t symbol, uint32_t code) {
        distances[code] = DistanceEntry({symbol, length});
      });
    }
  }

  void FillLiterals(const PrefixCode<kLiteralSymbols>& code) {
    literals[0] = kNotInTable;
    for (uint32_t length = 1; length <= kLiteralTableBits; ++length) {
      Widen(literals, length);
      code.ForEachCode(length, [&](uint32_t symbol, uint32_t bits) {
        literals[bits] = ExtraBitsOf(symbol) == 0 ? LiteralEntry({symbol, length}, 0) : kNotInTable;
      });
    }
    for (uint32_t length = 1; length < kLiteralTableBits; ++length) {
      code.ForEachCode(length, [&](uint32_t symbol, uint32_t bits) {
        const uint32_t extraBits = ExtraBitsOf(symbol);
        if (extraBits == 0 || length + extraBits > kLiteralTableBits) {
          return;
        }
        for (uint32_t following = 0; following < 1u << (kLiteralTableBits - length); ++following) {
          literals[bits | (following << length)] = LiteralEntry({symbol, length}, following);
        }
      });
    }
  }

  Entry literals[1 << kLiteralTableBits];
  Entry distances[1 << kDistanceTableBits];
};

[[gnu::noinline]] Entry SearchLiteral(const BlockCodes& codes, uint32_t bits) {
  const CodedSymbol coded = codes.literals.Find(bits);
  return LiteralEntry(coded, bits >> coded.length);
}

[[gnu::noinline]] Entry SearchDistance(const BlockCodes& codes, uint32_t bits) {
  return DistanceEntry(codes.distances.Find(bits, kDistanceTableBits + 1));
}

// A bit buffer that is refilled without a branch. Only the low five bits of the count mean anything, which lets whole
// table entries be subtracted from it and used as shift counts.
struct WordReader {
  // Afterwards at least 24 bits can be used up, and all 32 can be looked at.
  void Refill() {
    bits |= LoadWord(next) << (count & 31);
    next += (~count >> 3) & 3;
    count |= 24;
  }

  void Drop(Entry entry) {
    bits >>= entry & 31;
    count -= entry;
  }

  const uint8_t* next;
  uint32_t bits;
  uint32_t count;
};

constexpr auto kMasks = [] {
  std::array<uint32_t, 32> masks{};
  for (uint32_t count = 0; count < masks.size(); ++count) {
    masks[count] = LowBits(~0u, count);
  }
  return masks;
}();

// Most matches fit into one stride, so copying too much saves a branch that cannot be predicted.
inline void CopyStrides(uint8_t* to, const uint8_t* from, const uint8_t* end) {
  do {
    StoreWord(to, LoadWord(from));
    StoreWord(to + 4, LoadWord(from + 4));
    StoreWord(to + 8, LoadWord(from + 8));
    StoreWord(to + 12, LoadWord(from + 12));
    to += kCopyStride;
    from += kCopyStride;
  } while (to < end);
}

// A match that repeats a pattern shorter than a word.
inline void RepeatPattern(uint8_t* to, uint32_t distance, const uint8_t* end) {
  const uint8_t* from = to - distance;
  if (distance == 1) {
    const uint32_t word = *from * 0x01010101u;
    for (; to < end; to += 8) {
      StoreWord(to, word);
      StoreWord(to + 4, word);
    }
    return;
  }
  while (to < end) {
    *to++ = *from++;
  }
}

[[gnu::noinline]] void CopyAcrossCalls(OutputWindow window, uint8_t* to, Match match) {
  window.next = to;
  window.Copy(match);
}

}  // namespace

FastStop InflateFast(const BlockCodes& codes, BitReader& reader, OutputWindow& window) {
  if (reader.Available() <= kInputMargin || window.Room() <= kOutputMargin) {
    return FastStop::NearBufferEnd;
  }
  reader.Unread();
  const HeldBits held = reader.Held();
  if (held.count >= 32) {
    return FastStop::NearBufferEnd;
  }
  const Tables tables(codes);
  const uint8_t* const inputLimit = reader.Next() + reader.Available() - kInputMargin;
  const uint8_t* const outputLimit = window.end - kOutputMargin;
  const uint8_t* const outputStart = window.start;
  const uint8_t* const historyEnd = window.history.data() + window.history.size();
  WordReader in{reader.Next(), static_cast<uint32_t>(held.bits), static_cast<uint32_t>(held.count)};
  uint8_t* out = window.next;
  FastStop stop = FastStop::NearBufferEnd;

  in.Refill();
  Entry entry = tables.literals[LowBits(in.bits, kLiteralTableBits)];
  do {
    if (entry & kLiteral) {
      in.Drop(entry);
      *out++ = static_cast<uint8_t>(entry >> 8);
      entry = tables.literals[LowBits(in.bits, kLiteralTableBits)];
      if (entry & kLiteral) {
        in.Drop(entry);
        *out++ = static_cast<uint8_t>(entry >> 8);
        in.Refill();
        entry = tables.literals[LowBits(in.bits, kLiteralTableBits)];
        continue;
      }
      in.Refill();
    }
    if (entry & kSpecial) [[unlikely]] {
      if (entry == kNotInTable) {
        entry = SearchLiteral(codes, in.bits);
      }
      in.Drop(entry);
      if (entry & kLiteral) {
        *out++ = static_cast<uint8_t>(entry >> 8);
        in.Refill();
        entry = tables.literals[LowBits(in.bits, kLiteralTableBits)];
        continue;
      }
      if (entry & kSpecial) {
        stop = entry == kInvalid ? FastStop::Damaged : FastStop::EndOfBlock;
        break;
      }
      entry &= 0xFFFF0000;
    }
    in.Drop(entry);
    const uint32_t length = entry >> 16;
    entry = tables.distances[LowBits(in.bits, kDistanceTableBits)];
    in.Refill();
    if (entry & kSpecial) [[unlikely]] {
      entry = SearchDistance(codes, in.bits);
      if (entry == kInvalid) {
        stop = FastStop::Damaged;
        break;
      }
      const uint32_t codeLength = (entry >> 8) & 31;
      in.Drop(codeLength);
      in.Refill();
      entry -= codeLength * 0x101;
    }
    const uint32_t distance = (entry >> 16) + ((in.bits & kMasks[entry & 31]) >> ((entry >> 8) & 31));
    in.Drop(entry);
    in.Refill();
    entry = tables.literals[LowBits(in.bits, kLiteralTableBits)];

    uint8_t* const to = out;
    out += length;
    const auto produced = static_cast<uint32_t>(to - outputStart);
    if (distance > produced) {
      if (distance - produced >= length) {
        CopyStrides(to, historyEnd - (distance - produced), out);
      } else {
        CopyAcrossCalls(window, to, {length, distance});
      }
    } else if (distance >= 4) [[likely]] {
      CopyStrides(to, to - distance, out);
    } else {
      RepeatPattern(to, distance, out);
    }
  } while (in.next < inputLimit && out < outputLimit);

  const uint32_t count = in.count & 31;
  reader.ContinueAt(in.next, {LowBits(in.bits, count), static_cast<int>(count)});
  window.next = out;
  return stop;
}

}  // namespace archive
