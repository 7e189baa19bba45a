// The deflate encoder's ring window and hash chains.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "undo/archive/codecs/deflate_format.h"
#include "undo/archive/codecs/output_window.h"
#include "undo/archive/codecs/raw_memory.h"

namespace archive {

inline constexpr uint32_t kChunkSize = 4096;

// The part of the match finder that lives in the work area.
struct RingWindow {
  static constexpr uint32_t kMirrorSize = kLongestMatch - 1;
  static constexpr uint32_t kHashBuckets = 8192;

  void Reset();

  // The window, a mirror of its start for comparisons that run over its end, and slack for comparing whole words.
  std::array<uint8_t, kWindowSize + kMirrorSize + 3> bytes;
  std::array<uint16_t, kHashBuckets> heads;
};

// For each window position the previous one with the same hash; the last of a chain names itself.
using HashChains = std::array<uint16_t, kWindowSize>;

// Finds matches for the positions of one chunk, the newest in the window.
class MatchFinder {
 public:
  MatchFinder(RingWindow& window, HashChains& chains, uint32_t chunkStart, uint32_t chainLimit)
      : window_(window), chains_(chains), chunkStart_(chunkStart), chainLimit_(chainLimit) {}

  // Enters the chunk's positions into the chains, in place of those of the chunk that it overwrote.
  void IndexChunk(uint32_t size);

  // The longest match that is longer than `toBeat` (2 or more); without one, `toBeat` at distance 0. The length can
  // reach beyond the end of the chunk.
  Match Longest(uint32_t position, uint32_t toBeat) const {
    const uint8_t* const string = &window_.bytes[position];
    Match best{toBeat, 0};
    Walk walk{position, OrderOf(position), chainLimit_};
    while (best.length < kLongestMatch && NextCandidate(walk, string, best.length)) {
      const uint32_t length = CommonLength(string, &window_.bytes[walk.candidate]);
      if (length > best.length) {
        best = {length, (position - walk.candidate) % kWindowSize};
      }
    }
    return best;
  }

 private:
  struct Walk {
    uint32_t candidate;
    uint32_t order;
    uint32_t stepsLeft;
  };

  // Most candidates fail on the bytes with which a longer match would end, so only those are looked at here.
  bool NextCandidate(Walk& walk, const uint8_t* string, uint32_t toBeat) const {
    const uint32_t tail = toBeat - 2;
    const uint8_t* const tails = &window_.bytes[tail];
    const uint32_t wanted = LoadWord(string + tail) << 8;
    while (--walk.stepsLeft > 0) {
      walk.candidate = chains_[walk.candidate];
      const uint32_t order = OrderOf(walk.candidate);
      if (order >= walk.order) {
        return false;
      }
      walk.order = order;
      if (LoadWord(tails + walk.candidate) << 8 == wanted) {
        return true;
      }
    }
    return false;
  }

  // 0 for the oldest byte of the window, and rising with time. A link into an overwritten chunk leads to a newer
  // position and so ends its chain, which saves searching all chains for such links at every chunk.
  uint32_t OrderOf(uint32_t position) const { return (position - chunkStart_ - kChunkSize) % kWindowSize; }

  static uint32_t CommonLength(const uint8_t* first, const uint8_t* second) {
    for (uint32_t length = 0; length < kLongestMatch; length += 4) {
      const uint32_t difference = LoadWord(first + length) ^ LoadWord(second + length);
      if (difference != 0) {
        return std::min(length + static_cast<uint32_t>(std::countr_zero(difference)) / 8, kLongestMatch);
      }
    }
    return kLongestMatch;
  }

  RingWindow& window_;
  HashChains& chains_;
  uint32_t chunkStart_;
  uint32_t chainLimit_;
};

}  // namespace archive
