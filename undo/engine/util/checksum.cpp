// The sum of words.
#include "undo/engine/util/checksum.h"

#include <algorithm>
#include <cstring>

namespace undo {

uint32_t BlockChecksum(const void* data, size_t size) {
  uint32_t sum = size;
  for (size_t done = 0; done < size; done += sizeof sum) {
    uint32_t word = 0;
    std::memcpy(&word, static_cast<const char*>(data) + done, std::min(sizeof word, size - done));
    sum += word;
  }
  return sum;
}

}  // namespace undo
