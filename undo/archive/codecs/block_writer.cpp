// The coding of a deflate block: its header, its code lengths and its symbols.
#include "undo/archive/codecs/block_writer.h"

#include <algorithm>
#include <bit>

#include "undo/archive/codecs/huffman.h"
#include "undo/archive/codecs/raw_memory.h"

namespace archive {
namespace {

constexpr uint32_t kLongestDataCode = 15;
constexpr uint32_t kMatchBytes = 3;

// Enough for a match, the end of the block and the word that the bit writer stores ahead.
constexpr uint32_t kRoomPerSymbol = 16;

// For each match length less 3, its place in kLengthRanges.
constexpr auto kLengthIndex = [] {
  std::array<uint8_t, kLongestMatch - kShortestMatch + 1> indexes{};
  for (size_t index = 0; index < kLengthRanges.size(); ++index) {
    std::fill(indexes.begin() + (kLengthRanges[index].base - kShortestMatch), indexes.end(),
              static_cast<uint8_t>(index));
  }
  return indexes;
}();

// Each power of two has two symbols, told apart by the bit below the highest.
uint32_t DistanceSymbol(uint32_t distance) {
  const uint32_t offset = distance - 1;
  const auto extraBits = static_cast<uint32_t>(std::bit_width(offset | 2)) - 2;
  return 2 * extraBits + (offset >> extraBits);
}

template <size_t kSymbols>
void PutSymbol(BitWriter& out, const Alphabet<kSymbols>& alphabet, uint32_t symbol) {
  out.Put(alphabet.codes[symbol], alphabet.lengths[symbol]);
}

void PutInRange(BitWriter& out, SymbolRange range, uint32_t value) { out.Put(value - range.base, range.extraBits); }

// How many of the lengths have to be written: up to the last that is not 0.
uint32_t UsedLengths(std::span<const uint8_t> lengths, SymbolRange countField) {
  auto count = static_cast<uint32_t>(lengths.size());
  while (count > countField.base && lengths[count - 1] == 0) {
    --count;
  }
  return count;
}

// Calls visit(symbol, count) for each code-length symbol of the run-length coded list.
template <typename Visit>
void ForEachRun(std::span<const uint8_t> lengths, Visit visit) {
  for (size_t at = 0; at < lengths.size();) {
    const uint8_t length = lengths[at];
    const SymbolRange widest = RunRange(length == 0 ? kManyZeros : kRepeatPrevious);
    const uint32_t longest = widest.base + LowBits(~0u, widest.extraBits);
    uint32_t run = 1;
    while (run < longest && at + run < lengths.size() && lengths[at + run] == length) {
      ++run;
    }
    if (length == 0 && run >= RunRange(kFewZeros).base) {
      visit(run >= widest.base ? kManyZeros : kFewZeros, run);
    } else if (at > 0 && lengths[at - 1] == length && run >= widest.base) {
      visit(kRepeatPrevious, run);
    } else {
      run = 1;
      visit(length, run);
    }
    at += run;
  }
}

}  // namespace

void BitWriter::Put(uint32_t value, uint32_t count) {
  const uint32_t bits = bits_ | (value << bitCount_);
  const uint32_t total = bitCount_ + count;
  const uint32_t end = end_;
  StoreWord(&bytes_[end], bits);
  end_ = end + total / 8;
  bits_ = bits >> (total & ~7u);
  bitCount_ = total % 8;
}

void BitWriter::PadToByte() { Put(0, (8 - bitCount_) % 8); }

bool BitWriter::Drain(std::span<uint8_t>& room) {
  const auto count = static_cast<uint32_t>(std::min<size_t>(end_ - start_, room.size()));
  std::copy_n(bytes_.data() + start_, count, room.data());
  room = room.subspan(count);
  start_ += count;
  if (start_ < end_) {
    return false;
  }
  start_ = 0;
  end_ = 0;
  return true;
}

void BlockWriter::AddLiteral(SymbolBuffer& symbols, uint8_t literal) {
  ++literals_.frequencies[literal];
  symbols.bytes[bytesUsed_] = literal;
  Append(symbols, false, 1);
}

void BlockWriter::AddMatch(SymbolBuffer& symbols, Match match) {
  ++literals_.frequencies[kFirstLengthSymbol + kLengthIndex[match.length - kShortestMatch]];
  ++distances_.frequencies[DistanceSymbol(match.distance)];
  uint8_t* const stored = &symbols.bytes[bytesUsed_];
  stored[0] = static_cast<uint8_t>(match.length - kShortestMatch);
  stored[1] = static_cast<uint8_t>(match.distance);
  stored[2] = static_cast<uint8_t>(match.distance >> 8);
  Append(symbols, true, kMatchBytes);
}

void BlockWriter::Append(SymbolBuffer& symbols, bool isMatch, uint32_t size) {
  const uint32_t bit = count_ % 8;
  uint8_t& flags = symbols.isMatch[count_ / 8];
  flags = static_cast<uint8_t>(LowBits(flags, bit) | (uint32_t{isMatch} << bit));
  ++count_;
  bytesUsed_ += size;
}

void BlockWriter::Close(bool dynamicTrees, bool finalBlock) {
  closed_ = true;
  finalBlock_ = finalBlock;
  out_.Put(finalBlock, 1);
  out_.Put(static_cast<uint32_t>(dynamicTrees ? BlockType::Dynamic : BlockType::Fixed), 2);
  if (dynamicTrees) {
    literals_.frequencies[kEndOfBlock] = 1;
    BuildCodeLengths(literals_.frequencies, kLongestDataCode, literals_.lengths);
    BuildCodeLengths(distances_.frequencies, kLongestDataCode, distances_.lengths);
    WriteCodeLengths();
  } else {
    literals_.lengths = kFixedLiteralLengths;
    distances_.lengths = kFixedDistanceLengths;
  }
  BuildCodes(literals_.lengths, literals_.codes);
  BuildCodes(distances_.lengths, distances_.codes);
}

// The bit writer is empty when a block is closed, and the longest header takes less than 300 bytes of it.
void BlockWriter::WriteCodeLengths() {
  const uint32_t literalCount = UsedLengths(literals_.lengths, kLiteralCountField);
  const uint32_t distanceCount = UsedLengths(distances_.lengths, kDistanceCountField);
  std::array<uint8_t, kLiteralSymbols + kDistanceSymbols> joined{};
  std::copy_n(literals_.lengths.begin(), literalCount, joined.begin());
  std::copy_n(distances_.lengths.begin(), distanceCount, joined.begin() + literalCount);
  const auto lengths = std::span(joined).first(literalCount + distanceCount);

  Alphabet<kCodeLengthSymbols> header{};
  ForEachRun(lengths, [&](uint32_t symbol, uint32_t) { ++header.frequencies[symbol]; });
  BuildCodeLengths(header.frequencies, kLongestHeaderCode, header.lengths);
  BuildCodes(header.lengths, header.codes);
  std::array<uint8_t, kCodeLengthSymbols> ordered{};
  std::ranges::transform(kCodeLengthOrder, ordered.begin(), [&](uint8_t symbol) { return header.lengths[symbol]; });
  const uint32_t orderedCount = UsedLengths(ordered, kCodeLengthCountField);

  PutInRange(out_, kLiteralCountField, literalCount);
  PutInRange(out_, kDistanceCountField, distanceCount);
  PutInRange(out_, kCodeLengthCountField, orderedCount);
  for (const uint8_t length : std::span(ordered).first(orderedCount)) {
    out_.Put(length, kCodeLengthBits);
  }
  ForEachRun(lengths, [&](uint32_t symbol, uint32_t count) {
    PutSymbol(out_, header, symbol);
    if (symbol >= kRepeatPrevious) {
      PutInRange(out_, RunRange(symbol), count);
    }
  });
}

bool BlockWriter::Flush(const SymbolBuffer& symbols, std::span<uint8_t>& room) {
  while (out_.Drain(room)) {
    if (!closed_) {
      return true;
    }
    WriteSymbols(symbols);
    if (countWritten_ == count_) {
      EndBlock();
    }
  }
  return false;
}

void BlockWriter::WriteSymbols(const SymbolBuffer& symbols) {
  for (; countWritten_ < count_ && out_.Room() >= kRoomPerSymbol; ++countWritten_) {
    const uint8_t* const stored = &symbols.bytes[bytesWritten_];
    if ((symbols.isMatch[countWritten_ / 8] >> (countWritten_ % 8)) & 1) {
      WriteMatch(stored);
      bytesWritten_ += kMatchBytes;
    } else {
      PutSymbol(out_, literals_, *stored);
      ++bytesWritten_;
    }
  }
}

void BlockWriter::WriteMatch(const uint8_t* stored) {
  const uint32_t lengthIndex = kLengthIndex[stored[0]];
  PutSymbol(out_, literals_, kFirstLengthSymbol + lengthIndex);
  PutInRange(out_, kLengthRanges[lengthIndex], stored[0] + kShortestMatch);
  const uint32_t distance = stored[1] | (uint32_t{stored[2]} << 8);
  const uint32_t symbol = DistanceSymbol(distance);
  PutSymbol(out_, distances_, symbol);
  PutInRange(out_, kDistanceRanges[symbol], distance);
}

void BlockWriter::EndBlock() {
  PutSymbol(out_, literals_, kEndOfBlock);
  if (finalBlock_) {
    out_.PadToByte();
  }
  literals_.frequencies = {};
  distances_.frequencies = {};
  count_ = 0;
  bytesUsed_ = 0;
  countWritten_ = 0;
  bytesWritten_ = 0;
  closed_ = false;
}

}  // namespace archive
