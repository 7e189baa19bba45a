// What the headers of an AVI file say, and whether its sizes and indexes hold together. Free of Win32, so that the
// fuzzer can build it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace mw::video {

using FourCC = uint32_t;

constexpr FourCC MakeFourCC(const char (&code)[5]) {
  return static_cast<uint8_t>(code[0]) | static_cast<uint8_t>(code[1]) << 8 | static_cast<uint8_t>(code[2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24;
}

// A four-character code as text, which ends at its first NUL.
std::string CodeText(FourCC code);

// Where the reader gets its bytes: a file, or memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() = 0;
  // The number of bytes read, which is less than `count` only at the end or after a failure.
  virtual size_t ReadAt(uint64_t offset, void* buffer, size_t count) = 0;
};

// The quality that an encoder writes when it leaves the choice to the codec.
inline constexpr uint32_t kDefaultQuality = 0xFFFFFFFF;

struct AviFacts {
  // From the main header.
  uint32_t streamCount = 0;
  uint32_t totalFrames = 0;  // of the whole file, also when continuation RIFFs hold most of it
  uint32_t maxBytesPerSecond = 0;
  uint32_t width = 0;
  uint32_t height = 0;

  // From the header and the format of the first video stream.
  FourCC streamType = 0;
  FourCC handler = 0;
  uint32_t start = 0;
  uint32_t quality = 0;  // in hundredths of a percent, or kDefaultQuality
  uint32_t compression = 0;

  // Frames that are plain bitmaps need no compressor.
  bool IsUncompressed() const;
};

// The facts, or nothing when the file does not begin with the RIFF form "AVI " whose first chunk is the header list
// "hdrl" with the main header "avih" first in it; when it has no video stream, or no movie list; when a chunk is
// longer than what holds it or than the file; or when an index points outside its movie data or past the end of the
// file. Continuation RIFFs "AVIX" and the indexes of OpenDML are followed too.
std::optional<AviFacts> ReadAvi(ByteSource& source);

}  // namespace mw::video
