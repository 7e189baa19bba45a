// Table-driven decoding of deflate symbols, shaped for a processor with seven 32-bit registers.
#include "undo/archive/codecs/inflate_fast.h"

namespace archive {
namespace {

// What one round of the loop can read and write at most.
constexpr uint32_t kInputMargin = 24;
constexpr uint32_t kOutputMargin = 1 + kLongestMatch + kCopyStride;

constexpr auto kMasks = [] {
  std::array<uint32_t, 32> masks{};
  for (uint32_t count = 0; count < masks.size(); ++count) {
    masks[count] = LowBits(~0u, count);
  }
  return masks;
}();

// A bit buffer that is refilled without a branch. Only the low five bits of the count mean anything, which lets whole
// table entries be subtracted from it.
struct WordReader {
  // Afterwards 24 bits can be used up, and all 32 can be looked at.
  void Refill() {
    bits |= LoadWord(next) << (count & 31);
    next += (~count >> 3) & 3;
    count |= 24;
  }

  void Drop(TableEntry entry) {
    bits >>= entry & 31;
    count -= entry;
  }

  const uint8_t* next;
  uint32_t bits;
  uint32_t count;
};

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

inline void CopyMatch(const OutputWindow& window, uint8_t* to, Match match) {
  const uint8_t* const end = to + match.length;
  const auto produced = static_cast<uint32_t>(to - window.start);
  if (match.distance <= produced) {
    if (match.distance >= 4) [[likely]] {
      CopyStrides(to, to - match.distance, end);
    } else {
      RepeatPattern(to, match.distance, end);
    }
  } else if (match.distance - produced >= match.length) [[likely]] {
    CopyStrides(to, window.history.data() + kWindowSize - (match.distance - produced), end);
  } else {
    CopyAcrossCalls(window, to, match);
  }
}

// A round starts with a full bit buffer and with the entry of its first symbol, looked up early so that the lookup
// overlaps the previous round's copy. Two literal entries, or a literal and a length entry, fit into one filling and
// leave the index of the distance table in view.
class FastLoop {
 public:
  FastLoop(const InflateTables& tables, WordReader in, const OutputWindow& window)
      : tables_(tables), window_(window), in_(in), out_(window.next) {}

  FastStop Run(const uint8_t* inputLimit, const uint8_t* outputLimit) {
    LookAhead();
    do {
      in_.Drop(entry_);
      if (entry_ & kLiteralFlag) {
        PutLiteral();
        entry_ = tables_.Literal(in_.bits);
        in_.Drop(entry_);
        if (entry_ & kLiteralFlag) {
          PutLiteral();
          LookAhead();
          continue;
        }
      }
      if (entry_ & kSpecialFlag) [[unlikely]] {
        SearchLongCode();
        if (entry_ & kLiteralFlag) {
          PutLiteral();
          LookAhead();
          continue;
        }
        if (entry_ & kSpecialFlag) {
          return entry_ & kEndOfBlockFlag ? FastStop::EndOfBlock : FastStop::Damaged;
        }
      }
      if (!PutMatch()) [[unlikely]] {
        return FastStop::Damaged;
      }
    } while (in_.next < inputLimit && out_ < outputLimit);
    return FastStop::NearBufferEnd;
  }

  WordReader In() const { return in_; }
  uint8_t* Out() const { return out_; }

 private:
  void LookAhead() {
    in_.Refill();
    entry_ = tables_.Literal(in_.bits);
  }

  void PutLiteral() { *out_++ = static_cast<uint8_t>(entry_ >> 8); }

  void SearchLongCode() {
    if ((entry_ & kEndOfBlockFlag) == 0) {
      in_.Refill();
      entry_ = tables_.SearchLiteral(in_.bits, entry_);
      in_.Drop(entry_);
    }
  }

  // False for an invalid distance code.
  bool PutMatch() {
    const uint32_t length = entry_ >> 16;
    TableEntry entry = tables_.Distance(in_.bits);
    in_.Refill();
    if (entry & kSpecialFlag) [[unlikely]] {
      entry = tables_.SearchDistance(in_.bits);
      if (entry & kSpecialFlag) {
        return false;
      }
      // A long code and its extra bits do not fit into the buffer together.
      const uint32_t codeLength = (entry >> 8) & 31;
      in_.Drop(codeLength);
      in_.Refill();
      entry -= (codeLength << 8) | codeLength;
    }
    const uint32_t distance = (entry >> 16) + ((in_.bits & kMasks[entry & 0xFF]) >> ((entry >> 8) & 31));
    in_.Drop(entry);
    LookAhead();
    CopyMatch(window_, out_, {length, distance});
    out_ += length;
    return true;
  }

  const InflateTables& tables_;
  const OutputWindow window_;
  WordReader in_;
  uint8_t* out_;
  TableEntry entry_ = 0;
};

}  // namespace

// The alignment keeps the loop within one page of code. Across two, an emulated processor runs it a third slower.
[[gnu::aligned(2048)]] FastStop InflateFast(const BlockCodes& codes, BitReader& reader, OutputWindow& window) {
  if (reader.Available() <= kInputMargin || window.Room() <= kOutputMargin) {
    return FastStop::NearBufferEnd;
  }
  reader.Unread();
  const HeldBits held = reader.Held();
  if (held.count >= 32) {
    return FastStop::NearBufferEnd;
  }
  const InflateTables tables(codes);
  FastLoop loop(tables, {reader.Next(), static_cast<uint32_t>(held.bits), static_cast<uint32_t>(held.count)}, window);
  const FastStop stop = loop.Run(reader.Next() + reader.Available() - kInputMargin, window.end - kOutputMargin);

  const WordReader in = loop.In();
  reader.ContinueAt(in.next, {LowBits(in.bits, in.count & 31), static_cast<int>(in.count & 31)});
  window.next = loop.Out();
  return stop;
}

}  // namespace archive
