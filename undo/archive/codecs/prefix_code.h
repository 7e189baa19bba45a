// A prefix code given by the length of each symbol's code, as deflate and implode describe theirs.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "undo/archive/codecs/bit_reader.h"

namespace archive {

inline constexpr uint32_t kLongestCode = 16;
inline constexpr uint32_t kNoSymbol = 0xFFFF;

inline constexpr auto kReversedBytes = [] {
  std::array<uint8_t, 256> reversed{};
  for (size_t byte = 1; byte < reversed.size(); ++byte) {
    reversed[byte] = static_cast<uint8_t>((reversed[byte >> 1] >> 1) | ((byte & 1) << 7));
  }
  return reversed;
}();

// Codes are defined from their highest bit and travel from their lowest. `length` is 1 to 16.
constexpr uint32_t ReverseBits(uint32_t code, uint32_t length) {
  return ((uint32_t{kReversedBytes[code & 0xFF]} << 8) | kReversedBytes[(code >> 8) & 0xFF]) >> (kLongestCode - length);
}

struct CodedSymbol {
  uint32_t symbol;
  uint32_t length;
};

template <size_t kSymbols>
class PrefixCode {
 public:
  // Deflate's assignment: the shortest codes are the lowest. False unless the code is complete, or has one symbol or
  // none.
  bool BuildCanonical(std::span<const uint8_t> lengths) {
    Count(lengths);
    uint32_t code = 0;
    for (uint32_t length = 1; length <= kLongestCode; ++length) {
      code *= 2;
      groups_[length].firstCode = static_cast<uint16_t>(code);
      code += groups_[length].count;
    }
    std::array<uint16_t, kLongestCode + 1> placed{};
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      Place(symbol, lengths[symbol], placed);
    }
    return code == 1u << kLongestCode || lengths.size() - groups_[0].count <= 1;
  }

  // Implode's assignment: from zero upwards, starting with the last of the longest codes.
  void BuildShannonFano(std::span<const uint8_t> lengths) {
    Count(lengths);
    uint32_t code = 0;
    for (uint32_t length = kLongestCode; length >= 1; --length) {
      groups_[length].firstCode = static_cast<uint16_t>(code >> (kLongestCode - length));
      code += uint32_t{groups_[length].count} << (kLongestCode - length);
    }
    std::array<uint16_t, kLongestCode + 1> placed{};
    for (size_t symbol = lengths.size(); symbol-- > 0;) {
      Place(symbol, lengths[symbol], placed);
    }
  }

  // The symbol whose code starts `bits` and is at least `shortest` long; kNoSymbol when there is none.
  CodedSymbol Find(uint32_t bits, uint32_t shortest = 1) const {
    const uint32_t code = ReverseBits(bits, kLongestCode);
    for (uint32_t length = shortest; length <= kLongestCode; ++length) {
      const Group& group = groups_[length];
      const uint32_t index = (code >> (kLongestCode - length)) - group.firstCode;
      if (index < group.count) {
        return {symbols_[group.firstIndex + index], length};
      }
    }
    return {kNoSymbol, kLongestCode};
  }

  uint32_t Decode(BitReader& reader) const {
    const CodedSymbol found = Find(reader.Peek());
    reader.Take(found.length);
    return found.symbol;
  }

  // Calls visit(symbol, code) for every code of that length, with the code's bits in the order of the stream.
  template <typename Visit>
  void ForEachCode(uint32_t length, Visit visit) const {
    const Group& group = groups_[length];
    for (uint32_t index = 0; index < group.count; ++index) {
      visit(symbols_[group.firstIndex + index], ReverseBits(group.firstCode + index, length));
    }
  }

 private:
  // The codes of one length are consecutive numbers, and their symbols stand together in symbols_.
  struct Group {
    uint16_t count;
    uint16_t firstCode;
    uint16_t firstIndex;
  };

  void Count(std::span<const uint8_t> lengths) {
    groups_ = {};
    for (const uint8_t length : lengths) {
      ++groups_[length].count;
    }
    for (uint32_t length = 1; length <= kLongestCode; ++length) {
      groups_[length].firstIndex = groups_[length - 1].firstIndex + groups_[length - 1].count;
    }
  }

  void Place(size_t symbol, uint8_t length, std::array<uint16_t, kLongestCode + 1>& placed) {
    symbols_[groups_[length].firstIndex + placed[length]++] = static_cast<uint16_t>(symbol);
  }

  std::array<Group, kLongestCode + 1> groups_;  // by length; group 0 holds the unused symbols
  std::array<uint16_t, kSymbols> symbols_;
};

}  // namespace archive
