// The constants of the deflate format (RFC 1951) that the encoder and the decoder share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace archive {

inline constexpr uint32_t kWindowSize = 32768;
inline constexpr uint32_t kShortestMatch = 3;
inline constexpr uint32_t kLongestMatch = 258;

enum class BlockType : uint32_t { Stored = 0, Fixed = 1, Dynamic = 2 };

// The three alphabets. The first two include two symbols each that only the fixed code has and no stream may use.
inline constexpr uint32_t kLiteralSymbols = 288;
inline constexpr uint32_t kDistanceSymbols = 32;
inline constexpr uint32_t kCodeLengthSymbols = 19;

inline constexpr uint32_t kEndOfBlock = 256;
inline constexpr uint32_t kFirstLengthSymbol = 257;

// What a symbol stands for: the base plus the number in the extra bits that follow its code.
struct SymbolRange {
  uint16_t base;
  uint8_t extraBits;
};

// After two runs without extra bits, each run of `kRun` symbols has one more than the run before.
template <size_t kCount, size_t kRun>
constexpr std::array<SymbolRange, kCount> MakeRanges(uint32_t base) {
  std::array<SymbolRange, kCount> ranges{};
  for (size_t index = 0; index < kCount; ++index) {
    const size_t extraBits = index < kRun ? 0 : index / kRun - 1;
    ranges[index] = {static_cast<uint16_t>(base), static_cast<uint8_t>(extraBits)};
    base += 1u << extraBits;
  }
  return ranges;
}

inline constexpr auto kDistanceRanges = MakeRanges<30, 2>(1);
inline constexpr auto kLengthRanges = [] {
  auto ranges = MakeRanges<29, 4>(kShortestMatch);
  ranges.back() = {kLongestMatch, 0};
  return ranges;
}();

// The counts at the start of a dynamic block: HLIT, HDIST and HCLEN.
inline constexpr SymbolRange kLiteralCountField{257, 5};
inline constexpr SymbolRange kDistanceCountField{1, 5};
inline constexpr SymbolRange kCodeLengthCountField{4, 4};

inline constexpr uint32_t kCodeLengthBits = 3;
inline constexpr uint32_t kLongestHeaderCode = 7;
inline constexpr std::array<uint8_t, kCodeLengthSymbols> kCodeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                          11, 4,  12, 3, 13, 2, 14, 1, 15};

// The code-length symbols that stand for runs.
inline constexpr uint32_t kRepeatPrevious = 16;
inline constexpr uint32_t kFewZeros = 17;
inline constexpr uint32_t kManyZeros = 18;

constexpr SymbolRange RunRange(uint32_t symbol) {
  constexpr std::array<SymbolRange, 3> kRuns{{{3, 2}, {3, 3}, {11, 7}}};
  return kRuns[symbol - kRepeatPrevious];
}

inline constexpr auto kFixedLiteralLengths = [] {
  std::array<uint8_t, kLiteralSymbols> lengths{};
  for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    if (symbol < 144 || symbol >= 280) {
      lengths[symbol] = 8;
    } else {
      lengths[symbol] = symbol < kEndOfBlock ? 9 : 7;
    }
  }
  return lengths;
}();

inline constexpr auto kFixedDistanceLengths = [] {
  std::array<uint8_t, kDistanceSymbols> lengths{};
  lengths.fill(5);
  return lengths;
}();

}  // namespace archive
