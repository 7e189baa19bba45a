// Collects the deflate encoder's literals and matches, and writes them as blocks.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "undo/archive/codecs/deflate_format.h"
#include "undo/archive/codecs/output_window.h"

namespace archive {

inline constexpr uint32_t kBlockSymbols = 8192;

struct SymbolBuffer {
  std::array<uint8_t, kBlockSymbols / 8> isMatch;  // a bit for each symbol
  std::array<uint8_t, kBlockSymbols * 3> bytes;    // a literal, or a match's length less 3 and its 16-bit distance
};

// Packs bits, lowest first, into a small buffer that the caller's output takes at its own pace. All zero is empty.
class BitWriter {
 public:
  static constexpr uint32_t kCapacity = 2048;

  // At most 24 bits; Room must be 4 or more.
  void Put(uint32_t value, uint32_t count);
  void PadToByte();
  uint32_t Room() const { return kCapacity - end_; }

  // Moves whole bytes to the start of `room`, which shrinks by them. True when none are left.
  bool Drain(std::span<uint8_t>& room);

 private:
  uint32_t bits_;
  uint32_t bitCount_;
  uint32_t start_;
  uint32_t end_;
  std::array<uint8_t, kCapacity> bytes_;
};

// The code of one alphabet, and the frequencies from which it is made.
template <size_t kSymbols>
struct Alphabet {
  std::array<uint16_t, kSymbols> frequencies;
  std::array<uint16_t, kSymbols> codes;
  std::array<uint8_t, kSymbols> lengths;
};

// All zero is a new stream. Every call must be given the same symbol buffer.
class BlockWriter {
 public:
  // Symbols can be added while the block is not full, from the moment that Flush is true until Close.
  bool Full() const { return count_ == kBlockSymbols; }
  void AddLiteral(SymbolBuffer& symbols, uint8_t literal);
  void AddMatch(SymbolBuffer& symbols, Match match);

  void Close(bool dynamicTrees, bool finalBlock);

  // Writes what is left of a closed block to the start of `room`, which shrinks by it. False when it needs more room.
  bool Flush(const SymbolBuffer& symbols, std::span<uint8_t>& room);

 private:
  void Append(SymbolBuffer& symbols, bool isMatch, uint32_t size);
  void WriteCodeLengths();
  void WriteSymbols(const SymbolBuffer& symbols);
  void WriteMatch(const uint8_t* stored);
  void EndBlock();

  Alphabet<kLiteralSymbols> literals_;
  Alphabet<kDistanceSymbols> distances_;
  uint32_t count_;
  uint32_t bytesUsed_;
  uint32_t countWritten_;
  uint32_t bytesWritten_;
  bool closed_;
  bool finalBlock_;
  BitWriter out_;
};

}  // namespace archive
