// Reads bits, lowest first, from input that may end anywhere and go on in a later call.
#pragma once

#include <algorithm>
#include <cstdint>

#include "undo/archive/codecs/raw_memory.h"

namespace archive {

// Bits that were taken from the input and not yet used.
struct HeldBits {
  uint64_t bits;
  int count;
};

// A decoder reads each item (at most 56 bits) between Begin and Commit. An item that the input does not hold whole is
// put back, so no decoder has to remember a place inside a code.
class BitReader {
 public:
  BitReader(HeldBits held, const uint8_t* input, uint32_t length)
      : held_(held), atBegin_(held), start_(input), next_(input), end_(input + length) {}

  void Begin(int itemBits = kLargestItem) {
    while (held_.count < itemBits && next_ != end_) {
      held_.bits |= uint64_t{*next_++} << held_.count;
      held_.count += 8;
    }
    atBegin_ = held_;
  }

  // Beyond the end of the input both give zero bits.
  uint32_t Peek() const { return static_cast<uint32_t>(held_.bits); }
  uint32_t Take(uint32_t count) {
    const uint32_t value = LowBits(Peek(), count);
    held_.bits >>= count;
    held_.count -= static_cast<int>(count);
    return value;
  }

  void SkipToByte() { Take(static_cast<uint32_t>(held_.count) % 8); }

  // False when the item ran beyond the input, all of which is then consumed and held for the next call.
  bool Commit() {
    if (held_.count >= 0) {
      return true;
    }
    held_ = atBegin_;
    return false;
  }

  // Gives whole unused bytes back to this call's input.
  void Unread() {
    const int bytes = static_cast<int>(std::min<ptrdiff_t>(held_.count / 8, next_ - start_));
    next_ -= bytes;
    held_.count -= 8 * bytes;
    held_.bits &= (uint64_t{1} << held_.count) - 1;
  }

  // For those who read the input directly: where it stands, and where they stopped.
  const uint8_t* Next() const { return next_; }
  void ContinueAt(const uint8_t* next, HeldBits held) {
    next_ = next;
    held_ = held;
  }

  HeldBits Held() const { return held_; }
  uint32_t Consumed() const { return static_cast<uint32_t>(next_ - start_); }
  uint32_t Available() const { return static_cast<uint32_t>(end_ - next_); }

 private:
  static constexpr int kLargestItem = 56;

  HeldBits held_;
  HeldBits atBegin_;
  const uint8_t* start_;
  const uint8_t* next_;
  const uint8_t* end_;
};

}  // namespace archive
