// The sum of words.
#include "undo/engine/util/checksum.h"

#include <climits>
#include <cstring>

namespace undo {

uint32_t BlockChecksum(const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  uint32_t sum = size;
  size_t done = 0;
  for (uint32_t word; size - done >= sizeof word; done += sizeof word) {
    std::memcpy(&word, bytes + done, sizeof word);
    sum += word;
  }
  for (int shift = 0; done < size; shift += CHAR_BIT) sum += bytes[done++] << shift;
  return sum;
}

}  // namespace undo
