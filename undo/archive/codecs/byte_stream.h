// What the whole-file decoders (unshrink and the compress reader) read from, write to and answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace archive {

// The size of the blocks in which the codecs read and write.
inline constexpr uint32_t kCodecBlockSize = 65520;

// The decoders' results. They are archive result codes, so a caller can hand them on unchanged.
inline constexpr int16_t kCodecOk = 0;
inline constexpr int16_t kCodecNoHeader = 105;
inline constexpr int16_t kCodecNoMemory = 108;
inline constexpr int16_t kCodecWriteFailed = -10;
inline constexpr int16_t kCodecReadFailed = -11;
inline constexpr int16_t kCodecInconsistent = -25;

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Fills the start of `buffer` and answers how many bytes that were: 0 at the end, nothing when reading failed.
  virtual std::optional<size_t> Read(std::span<uint8_t> buffer) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;

  // Takes all of `bytes`. False stops the decoder with kCodecWriteFailed.
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
};

}  // namespace archive
