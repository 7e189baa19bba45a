// The compress reader: LZW with codes of 9 to 16 bits, stored in groups of eight.
#include "undo/archive/codecs/compress_reader.h"

#include <array>
#include <memory>
#include <new>

#include "undo/archive/codecs/lzw_io.h"

namespace archive {
namespace {

constexpr uint32_t kMagic = 0x9D1F;
constexpr uint32_t kWidthMask = 0x1F;
constexpr uint32_t kBlockModeFlag = 0x80;

constexpr uint32_t kFirstWidth = 9;
constexpr uint32_t kLargestWidth = 16;
constexpr uint32_t kCodes = 1 << kLargestWidth;
constexpr uint32_t kByteCodes = 256;
constexpr uint32_t kClear = 256;
constexpr uint32_t kCodesPerGroup = 8;

struct Format {
  uint32_t maxBits = kLargestWidth;
  bool blockMode = true;
};

struct Memory {
  std::array<uint8_t, kCodecBlockSize> input;
  std::array<uint8_t, kCodecBlockSize> output;
  std::array<uint16_t, kCodes> prefix;
  std::array<uint8_t, kCodes> suffix;
  std::array<uint8_t, kCodes> stack;  // a prefix is always a lower code, so no string is longer
};

std::optional<Format> ReadHeader(CodeReader& reader) {
  const std::optional<uint32_t> magic = reader.Peek(16);
  if (!magic) {
    return std::nullopt;
  }
  if (*magic != kMagic) {
    return Format{};
  }
  reader.Read(16);
  const std::optional<uint32_t> flags = reader.Read(8);
  if (!flags) {
    return std::nullopt;
  }
  return Format{*flags & kWidthMask, (*flags & kBlockModeFlag) != 0};
}

class Expander {
 public:
  Expander(Format format, CodeReader& reader, Memory& memory) : format_(format), reader_(reader), memory_(memory) {
    Clear();
  }

  int16_t Run(StringWriter& writer) {
    while (const std::optional<uint32_t> code = reader_.Read(width_)) {
      ++codesRead_;
      if (*code == kClear && format_.blockMode) {
        Clear();
        continue;
      }
      if (!IsKnown(*code)) {
        return kCodecInconsistent;
      }
      if (!writer.Write(Spell(*code))) {
        return kCodecWriteFailed;
      }
      Learn(*code);
    }
    if (reader_.Failed()) {
      return kCodecReadFailed;
    }
    return writer.Flush() ? kCodecOk : kCodecWriteFailed;
  }

 private:
  // The writer fills up its group at every change of the width and at every clear, even one at 9 bits.
  void StartGroup(uint32_t width) {
    for (; codesRead_ % kCodesPerGroup != 0; ++codesRead_) {
      reader_.Read(width_);
    }
    width_ = width;
  }

  void Clear() {
    StartGroup(kFirstWidth);
    nextFree_ = format_.blockMode ? kClear + 1 : kByteCodes;
    previous_.reset();
  }

  bool IsKnown(uint32_t code) const { return previous_ ? code <= nextFree_ : code < kByteCodes; }

  std::span<const uint8_t> Spell(uint32_t code) {
    size_t start = memory_.stack.size();
    if (code == nextFree_) {
      memory_.stack[--start] = firstByte_;
      code = *previous_;
    }
    for (; code >= kByteCodes; code = memory_.prefix[code]) {
      memory_.stack[--start] = memory_.suffix[code];
    }
    firstByte_ = static_cast<uint8_t>(code);
    memory_.stack[--start] = firstByte_;
    return std::span(memory_.stack).subspan(start);
  }

  void Learn(uint32_t code) {
    if (previous_ && nextFree_ < 1u << format_.maxBits) {
      memory_.prefix[nextFree_] = static_cast<uint16_t>(*previous_);
      memory_.suffix[nextFree_] = firstByte_;
      if (++nextFree_ == 1u << width_ && width_ < format_.maxBits) {
        StartGroup(width_ + 1);
      }
    }
    previous_ = code;
  }

  const Format format_;
  CodeReader& reader_;
  Memory& memory_;
  uint32_t width_ = kFirstWidth;
  uint32_t codesRead_ = 0;
  uint32_t nextFree_ = 0;
  std::optional<uint32_t> previous_;  // nothing at the start and after a clear
  uint8_t firstByte_ = 0;
};

}  // namespace

int16_t CompressRead(ByteSource& source, ByteSink& target) {
  const std::unique_ptr<Memory> memory(new (std::nothrow) Memory);
  if (!memory) {
    return kCodecNoMemory;
  }
  CodeReader reader(source, memory->input, kUnlimitedBytes);
  const std::optional<Format> format = ReadHeader(reader);
  if (!format) {
    return kCodecNoHeader;
  }
  if (format->maxBits < kFirstWidth || format->maxBits > kLargestWidth) {
    return kCodecInconsistent;
  }
  StringWriter writer(target, memory->output, kUnlimitedBytes);
  return Expander(*format, reader, *memory).Run(writer);
}

}  // namespace archive
