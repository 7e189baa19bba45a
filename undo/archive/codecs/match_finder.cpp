// Keeps the hash chains in step with the ring window.
#include "undo/archive/codecs/match_finder.h"

#include <bit>

#include "undo/archive/codecs/raw_memory.h"

namespace archive {
namespace {

// Any head that is no window position stands for an empty bucket.
constexpr uint16_t kEmptyBucket = 0xFFFF;

// After three steps the earlier bytes have left the hash.
uint32_t RollHash(uint32_t hash, uint8_t byte) { return ((hash << 5) ^ byte) % RingWindow::kHashBuckets; }

// Empties the buckets that name a position of the chunk, two at a time and without a branch: a head whose chunk number
// differs makes the sum carry into its top bit, and the others get that bit set.
void ForgetChunk(RingWindow& window, uint32_t chunkStart) {
  constexpr uint32_t kBothHalves = 0x00010001;
  constexpr uint32_t kChunkNumbers = (kWindowSize - kChunkSize) * kBothHalves;
  auto* const heads = reinterpret_cast<uint8_t*>(window.heads.data());
#pragma GCC unroll 8
  for (size_t at = 0; at < sizeof window.heads; at += sizeof(uint32_t)) {
    const uint32_t pair = LoadWord(heads + at);
    const uint32_t carries = ((pair ^ (chunkStart * kBothHalves)) & kChunkNumbers) + kChunkNumbers;
    StoreWord(heads + at, pair | (~carries & (kWindowSize * kBothHalves)));
  }
}

inline uint32_t CommonLength(const uint8_t* first, const uint8_t* second) {
  for (uint32_t length = 0; length < kLongestMatch; length += 4) {
    const uint32_t difference = LoadWord(first + length) ^ LoadWord(second + length);
    if (difference != 0) {
      return std::min(length + static_cast<uint32_t>(std::countr_zero(difference)) / 8, kLongestMatch);
    }
  }
  return kLongestMatch;
}

// Follows one hash chain into the past.
class ChainWalk {
 public:
  ChainWalk(const HashChains& chains, uint32_t position, uint32_t oldest, uint32_t limit)
      : chains_(chains), oldest_(oldest), candidate_(position), order_(OrderOf(position)), stepsLeft_(limit) {}

  // Goes on to the next candidate at which `bytes` has the same kCount bytes as at `position`. False when there is
  // none.
  template <uint32_t kCount>
  bool Seek(const uint8_t* bytes, uint32_t position) {
    constexpr uint32_t kSurplusBits = 8 * (4 - kCount);
    const uint32_t wanted = LoadWord(bytes + position) << kSurplusBits;
    while (--stepsLeft_ > 0) {
      candidate_ = chains_[candidate_];
      const uint32_t order = OrderOf(candidate_);
      if (order >= order_) {
        return false;
      }
      order_ = order;
      if (LoadWord(bytes + candidate_) << kSurplusBits == wanted) [[unlikely]] {
        return true;
      }
    }
    return false;
  }

  uint32_t Candidate() const { return candidate_; }

 private:
  // 0 for the oldest byte of the window, and rising with time. A link into an overwritten chunk leads to a newer
  // position and so ends its chain, which saves searching all chains for such links at every chunk.
  uint32_t OrderOf(uint32_t position) const { return (position - oldest_) % kWindowSize; }

  const HashChains& chains_;
  uint32_t oldest_;
  uint32_t candidate_;
  uint32_t order_;
  uint32_t stepsLeft_;
};

}  // namespace

void RingWindow::Reset() {
  // Comparisons read on beyond the newest byte, so the stream would depend on what the memory held before.
  bytes.fill(0);
  heads.fill(kEmptyBucket);
}

void MatchFinder::IndexChunk(uint32_t size) {
  const uint32_t start = chunkStart_;
  ForgetChunk(window_, start);
  const uint32_t end = start + size;
  uint32_t position = start;
  uint32_t hash = RollHash(window_.bytes[start], window_.bytes[start + 1]);
  for (; position + kShortestMatch <= end; ++position) {
    hash = RollHash(hash, window_.bytes[position + 2]);
    const uint32_t head = window_.heads[hash];
    window_.heads[hash] = static_cast<uint16_t>(position);
    chains_[position] = static_cast<uint16_t>(head < kWindowSize ? head : position);
  }
  for (; position < end; ++position) {
    chains_[position] = static_cast<uint16_t>(position);
  }
  if (start == 0) {
    std::copy_n(window_.bytes.begin(), RingWindow::kMirrorSize, window_.bytes.begin() + kWindowSize);
  }
}

// Aligned so that its loops lie within one page of code.
[[gnu::aligned(1024)]] Match MatchFinder::Longest(uint32_t position, uint32_t toBeat) const {
  const uint8_t* const bytes = window_.bytes.data();
  ChainWalk walk(chains_, position, chunkStart_ + kChunkSize, chainLimit_);
  const auto matchAtCandidate = [&]() -> Match {
    return {CommonLength(bytes + position, bytes + walk.Candidate()), (position - walk.Candidate()) % kWindowSize};
  };

  Match best{toBeat, 0};
  if (toBeat < kShortestMatch) {
    if (!walk.Seek<kShortestMatch>(bytes, position)) {
      return best;
    }
    best = matchAtCandidate();
  }
  // Most candidates fail on the four bytes with which a longer match would end.
  while (best.length < kLongestMatch && walk.Seek<4>(bytes + best.length - 3, position)) {
    const Match match = matchAtCandidate();
    if (match.length > best.length) {
      best = match;
    }
  }
  return best;
}

}  // namespace archive
