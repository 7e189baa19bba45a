// Unshrink: LZW with codes of 9 to 13 bits, whose table is cleared only in part.
#include "undo/archive/codecs/unshrink.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "undo/archive/codecs/crc32.h"
#include "undo/archive/codecs/lzw_io.h"

namespace archive {
namespace {

constexpr uint32_t kFirstWidth = 9;
constexpr uint32_t kLargestWidth = 13;
constexpr uint32_t kCodes = 1 << kLargestWidth;
constexpr uint32_t kEscape = 256;
constexpr uint32_t kFirstStringCode = 257;
constexpr uint16_t kFree = 0xFFFF;

// What can follow an escape.
constexpr uint32_t kWiden = 1;
constexpr uint32_t kPartialClear = 2;

class CrcSink : public ByteSink {
 public:
  CrcSink(ByteSink& target, uint32_t& crc) : target_(target), crc_(crc) {}

  bool Write(std::span<const uint8_t> bytes) override {
    crc_ = Crc32Update(bytes.data(), bytes.size(), crc_);
    return target_.Write(bytes);
  }

 private:
  ByteSink& target_;
  uint32_t& crc_;
};

class Unshrinker {
 public:
  explicit Unshrinker(CodeReader& reader) : reader_(reader) { prefix_.fill(kFree); }

  // The string of the next code, good until the next call. Empty at the end of the input and when it is damaged.
  std::span<const uint8_t> NextString() {
    const std::optional<uint32_t> code = ReadCode();
    if (!code) {
      return {};
    }
    const std::span<const uint8_t> string = Spell(*code);
    if (string.empty()) {
      return {};
    }
    firstByte_ = string.front();
    if (previous_ != kFree && nextFree_ < kCodes) {
      prefix_[nextFree_] = previous_;
      suffix_[nextFree_] = firstByte_;
      FindFreeCode(nextFree_ + 1);
    }
    previous_ = static_cast<uint16_t>(*code);
    return string;
  }

 private:
  std::optional<uint32_t> ReadCode() {
    std::optional<uint32_t> code = reader_.Read(width_);
    while (code == kEscape) {
      const std::optional<uint32_t> command = reader_.Read(width_);
      if (command == kWiden && ++width_ > kLargestWidth) {
        return std::nullopt;
      }
      if (command == kPartialClear) {
        FreeLeaves();
      }
      code = reader_.Read(width_);
    }
    return code;
  }

  std::span<const uint8_t> Spell(uint32_t code) {
    size_t start = stack_.size();
    while (code >= kFirstStringCode) {
      // Damaged data can tie the prefixes into a ring, or start with a code that nothing defines.
      if (start == 1 || code == kFree) {
        return {};
      }
      const bool aboutToBeDefined = prefix_[code] == kFree;
      stack_[--start] = aboutToBeDefined ? firstByte_ : suffix_[code];
      code = aboutToBeDefined ? previous_ : prefix_[code];
    }
    stack_[--start] = static_cast<uint8_t>(code);
    return std::span(stack_).subspan(start);
  }

  void FreeLeaves() {
    std::bitset<kCodes> isPrefix;
    for (uint32_t code = kFirstStringCode; code < nextFree_; ++code) {
      if (prefix_[code] != kFree) {
        isPrefix[prefix_[code]] = true;
      }
    }
    for (uint32_t code = kFirstStringCode; code < nextFree_; ++code) {
      if (!isPrefix[code]) {
        prefix_[code] = kFree;
      }
    }
    FindFreeCode(kFirstStringCode);
  }

  void FindFreeCode(uint32_t from) {
    nextFree_ = static_cast<uint32_t>(std::find(prefix_.begin() + from, prefix_.end(), kFree) - prefix_.begin());
  }

  CodeReader& reader_;
  std::array<uint16_t, kCodes> prefix_;
  std::array<uint8_t, kCodes> suffix_{};
  std::array<uint8_t, kCodes> stack_{};
  uint32_t width_ = kFirstWidth;
  uint32_t nextFree_ = kFirstStringCode;
  uint16_t previous_ = kFree;
  uint8_t firstByte_ = 0;
};

}  // namespace

int16_t Unshrink(ByteSource& source, ByteSink& target, uint32_t compressedSize, uint32_t uncompressedSize,
                 uint32_t* crc, uint8_t* inputBuffer, uint8_t* outputBuffer) {
  CodeReader reader(source, std::span(inputBuffer, kCodecBlockSize), compressedSize);
  CrcSink sink(target, *crc);
  StringWriter writer(sink, std::span(outputBuffer, kCodecBlockSize), uncompressedSize);
  Unshrinker decoder(reader);
  while (!writer.AtLimit()) {
    const std::span<const uint8_t> string = decoder.NextString();
    if (string.empty()) {
      break;
    }
    if (!writer.Write(string)) {
      return kCodecWriteFailed;
    }
  }
  return writer.Flush() ? kCodecOk : kCodecWriteFailed;
}

}  // namespace archive
