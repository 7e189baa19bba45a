#include "common/mwutilex/sample_checksum.h"

namespace mw {

uint32_t SampleChecksum(const File& file) {
  constexpr uint32_t kWordMask = 0x0000FFFF;
  uint32_t sample[128] = {};
  const auto size = static_cast<int64_t>(file.Size().value_or(0));

  // A short read keeps the rest of the sample before it. The third lies beyond the end, so the second counts twice.
  uint32_t sum = 0;
  for (const int64_t offset : {int64_t{0}, size / 2, size + int64_t{sizeof sample}}) {
    if (!file.Seek(offset) || !file.Read(sample, sizeof sample)) continue;
    for (const uint32_t word : sample) sum += word ^ kWordMask;
  }
  return sum;
}

}  // namespace mw
