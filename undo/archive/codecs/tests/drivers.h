// Runs the codecs over strings, for the tests and the fuzzers.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "undo/archive/codecs/byte_stream.h"
#include "undo/archive/codecs/crc32.h"
#include "undo/archive/codecs/deflate.h"
#include "undo/archive/codecs/explode.h"
#include "undo/archive/codecs/inflate.h"
#include "undo/archive/codecs/unshrink.h"

namespace archive::test {

// How much input and room each call gets.
struct Pieces {
  uint32_t input = kCodecBlockSize;
  uint32_t room = kCodecBlockSize;
};

struct Streamed {
  std::string output;
  size_t consumed = 0;
  int32_t result = 0;

  bool operator==(const Streamed&) const = default;
};

// Repeats a stream call until it ends or stalls. Each call gets buffers of their exact sizes, so that a sanitizer sees
// every access beyond them, and an offset into both.
template <typename Call>
Streamed Drive(std::string_view input, Pieces pieces, Call call) {
  constexpr uint32_t kOffset = 1;
  Streamed streamed;
  std::vector<uint8_t> room(kOffset + pieces.room);
  for (bool progress = true; progress && streamed.result == 0;) {
    const std::string_view piece = input.substr(streamed.consumed, pieces.input);
    std::vector<uint8_t> block(kOffset + piece.size());
    std::ranges::copy(piece, reinterpret_cast<char*>(block.data()) + kOffset);
    auto consumed = static_cast<uint32_t>(piece.size());
    uint32_t produced = pieces.room;
    const bool last = streamed.consumed + piece.size() == input.size();
    streamed.result = call(block.data(), kOffset, &consumed, room.data(), kOffset, &produced, last);
    streamed.consumed += consumed;
    streamed.output.append(reinterpret_cast<const char*>(room.data()) + kOffset, produced);
    progress = consumed + produced > 0;
  }
  return streamed;
}

// A work area at an odd address, full of what an earlier user left.
class WorkArea {
 public:
  explicit WorkArea(uint32_t size, uint8_t leftOver = 0xA5) : bytes_(1 + size, leftOver) {}
  void* Get() { return bytes_.data() + 1; }

 private:
  std::vector<uint8_t> bytes_;
};

template <typename Decoder>
Streamed DriveDecoder(Decoder decoder, WorkArea& work, std::string_view input, Pieces pieces) {
  return Drive(input, pieces, [&](auto in, auto inAt, auto inLength, auto out, auto outAt, auto outLength, bool last) {
    return decoder(in, inAt, inLength, out, outAt, outLength, work.Get(), last);
  });
}

inline Streamed RunInflate(std::string_view input, Pieces pieces = {}) {
  WorkArea work(InflateWorkSize());
  InflateReset(work.Get());
  return DriveDecoder(Inflate, work, input, pieces);
}

inline Streamed RunExplode(std::string_view input, bool literalTree, bool bigDictionary, Pieces pieces = {}) {
  WorkArea work(ExplodeWorkSize());
  ExplodeSetOptions(work.Get(), literalTree, bigDictionary);
  ExplodeReset(work.Get());
  return DriveDecoder(Explode, work, input, pieces);
}

// What the areas hold beforehand differs with the pieces, and must not matter either.
inline Streamed RunDeflate(std::string_view input, uint16_t chainLimit, bool dynamicTrees, Pieces pieces = {}) {
  uint32_t workSize = 0;
  uint32_t chainSize = 0;
  uint32_t symbolsSize = 0;
  DeflateWorkSizes(&workSize, &chainSize, &symbolsSize);
  const auto leftOver = static_cast<uint8_t>(pieces.input);
  WorkArea work(workSize, leftOver);
  std::vector<uint8_t> chain(chainSize, leftOver);
  WorkArea symbols(symbolsSize, leftOver);
  DeflateReset(work.Get(), chain.data(), symbols.Get());
  return Drive(input, pieces, [&](auto... streamCall) {
    return Deflate(chainLimit, dynamicTrees, streamCall..., work.Get(), chain.data(), symbols.Get());
  });
}

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string_view bytes) : unread(bytes) {}

  std::optional<size_t> Read(std::span<uint8_t> buffer) override {
    if (unread.empty() && failsAtEnd) {
      return std::nullopt;
    }
    const size_t count = unread.copy(reinterpret_cast<char*>(buffer.data()), buffer.size());
    unread.remove_prefix(count);
    return count;
  }

  std::string_view unread;
  bool failsAtEnd = false;
};

class StringSink : public ByteSink {
 public:
  bool Write(std::span<const uint8_t> bytes) override {
    if (bytes.size() > capacity - written.size()) {
      return false;
    }
    written.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
  }

  std::string written;
  size_t capacity = SIZE_MAX;
};

struct Unshrunk {
  int16_t result;
  uint32_t crc;
};

inline Unshrunk RunUnshrink(ByteSource& source, ByteSink& sink, size_t compressedSize, size_t uncompressedSize) {
  std::vector<uint8_t> input(kCodecBlockSize);
  std::vector<uint8_t> output(kCodecBlockSize);
  uint32_t crc = kCrc32Start;
  const int16_t result = Unshrink(source, sink, static_cast<uint32_t>(compressedSize),
                                  static_cast<uint32_t>(uncompressedSize), &crc, input.data(), output.data());
  return {result, ~crc};
}

inline uint32_t CrcOf(std::string_view bytes) { return ~Crc32Update(bytes.data(), bytes.size(), kCrc32Start); }

}  // namespace archive::test
