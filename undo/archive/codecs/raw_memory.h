// Unaligned word access, and the placing of a codec's state in its caller's work area.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace archive {

static_assert(std::endian::native == std::endian::little, "the codecs take a word's low byte as its first");

inline uint32_t LoadWord(const uint8_t* from) {
  uint32_t word = 0;
  std::memcpy(&word, from, sizeof word);
  return word;
}

inline void StoreWord(uint8_t* to, uint32_t word) { std::memcpy(to, &word, sizeof word); }

constexpr uint32_t LowBits(uint32_t value, uint32_t count) { return value & ((1u << count) - 1); }

// The state that lives at the first suitably aligned address of an area of kAreaSize bytes.
template <typename State, size_t kAreaSize>
State& StateIn(void* area) {
  static_assert(std::is_trivial_v<State> && sizeof(State) + alignof(State) - 1 <= kAreaSize);
  const size_t padding = (0 - reinterpret_cast<uintptr_t>(area)) % alignof(State);
  return *reinterpret_cast<State*>(static_cast<uint8_t*>(area) + padding);
}

}  // namespace archive
