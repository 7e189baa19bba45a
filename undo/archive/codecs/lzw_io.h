// The buffered reading of codes and writing of strings that unshrink and the compress reader share.
#pragma once

#include "undo/archive/codecs/byte_stream.h"

namespace archive {

inline constexpr uint64_t kUnlimitedBytes = UINT64_MAX;

// Reads codes of up to 16 bits, lowest bit first, from at most `limit` bytes of a source.
class CodeReader {
 public:
  CodeReader(ByteSource& source, std::span<uint8_t> buffer, uint64_t limit)
      : source_(source), buffer_(buffer), left_(limit) {}

  // Both give nothing when the input ends first, or fails.
  std::optional<uint32_t> Peek(uint32_t width);
  std::optional<uint32_t> Read(uint32_t width);

  bool Failed() const { return failed_; }

 private:
  bool ReadBlock();

  ByteSource& source_;
  std::span<uint8_t> buffer_;
  std::span<uint8_t> unread_;
  uint64_t left_;
  uint32_t bits_ = 0;
  uint32_t bitCount_ = 0;
  bool failed_ = false;
};

// Collects output and hands it to a sink in full buffers. What goes beyond `limit` bytes is dropped.
class StringWriter {
 public:
  StringWriter(ByteSink& sink, std::span<uint8_t> buffer, uint64_t limit)
      : sink_(sink), buffer_(buffer), left_(limit) {}

  // Both are false when the sink failed.
  bool Write(std::span<const uint8_t> bytes);
  bool Flush();

  bool AtLimit() const { return left_ == 0; }

 private:
  ByteSink& sink_;
  std::span<uint8_t> buffer_;
  size_t used_ = 0;
  uint64_t left_;
};

}  // namespace archive
