// Keeps the hash chains in step with the ring window.
#include "undo/archive/codecs/match_finder.h"

namespace archive {
namespace {

constexpr uint16_t kEmptyBucket = 0xFFFF;

uint32_t HashOf(const uint8_t* string) {
  return ((uint32_t{string[0]} << 10) ^ (uint32_t{string[1]} << 5) ^ string[2]) % RingWindow::kHashBuckets;
}

}  // namespace

void RingWindow::Reset() {
  // Comparisons read on beyond the newest byte, so the stream would depend on what the memory held before.
  bytes.fill(0);
  heads.fill(kEmptyBucket);
}

void MatchFinder::IndexChunk(uint32_t size) {
  const uint32_t start = chunkStart_;
  for (uint16_t& head : window_.heads) {
    head = head - start < kChunkSize ? kEmptyBucket : head;
  }
  const uint32_t end = start + size;
  uint32_t position = start;
  for (; position + kShortestMatch <= end; ++position) {
    uint16_t& head = window_.heads[HashOf(&window_.bytes[position])];
    chains_[position] = static_cast<uint16_t>(head == kEmptyBucket ? position : head);
    head = static_cast<uint16_t>(position);
  }
  for (; position < end; ++position) {
    chains_[position] = static_cast<uint16_t>(position);
  }
  if (start == 0) {
    std::copy_n(window_.bytes.begin(), RingWindow::kMirrorSize, window_.bytes.begin() + kWindowSize);
  }
}

}  // namespace archive
