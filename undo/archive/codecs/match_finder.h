// The deflate encoder's ring window and hash chains.
#pragma once

#include <array>
#include <cstdint>

#include "undo/archive/codecs/deflate_format.h"
#include "undo/archive/codecs/output_window.h"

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
  Match Longest(uint32_t position, uint32_t toBeat) const;

 private:
  RingWindow& window_;
  HashChains& chains_;
  uint32_t chunkStart_;
  uint32_t chainLimit_;
};

}  // namespace archive
