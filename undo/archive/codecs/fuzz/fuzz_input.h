// What the codec fuzzers share.
#pragma once

#include <cstdlib>

#include "undo/archive/codecs/tests/drivers.h"

namespace archive::test {

// A fuzzer's input: settings in its first bytes, and data in the rest.
struct FuzzInput {
  FuzzInput(const uint8_t* bytes, size_t size) : data(reinterpret_cast<const char*>(bytes), size) {}

  uint32_t TakeByte() {
    if (data.empty()) {
      return 0;
    }
    const auto byte = static_cast<uint8_t>(data.front());
    data.remove_prefix(1);
    return byte;
  }

  Pieces TakePieces(uint32_t smallestRoom) { return {1 + TakeByte(), smallestRoom + 8 * TakeByte()}; }

  std::string_view data;
};

inline void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace archive::test
