// Block-wise input and output for the two LZW decoders.
#include "undo/archive/codecs/lzw_io.h"

#include <algorithm>
#include <utility>

#include "undo/archive/codecs/raw_memory.h"

namespace archive {
namespace {

size_t AtMost(size_t count, uint64_t limit) { return static_cast<size_t>(std::min<uint64_t>(count, limit)); }

}  // namespace

std::optional<uint32_t> CodeReader::Peek(uint32_t width) {
  while (bitCount_ < width) {
    if (unread_.empty() && !ReadBlock()) {
      return std::nullopt;
    }
    bits_ |= uint32_t{unread_.front()} << bitCount_;
    bitCount_ += 8;
    unread_ = unread_.subspan(1);
  }
  return LowBits(bits_, width);
}

std::optional<uint32_t> CodeReader::Read(uint32_t width) {
  const std::optional<uint32_t> code = Peek(width);
  if (code) {
    bits_ >>= width;
    bitCount_ -= width;
  }
  return code;
}

bool CodeReader::ReadBlock() {
  if (left_ == 0) {
    return false;
  }
  const std::optional<size_t> count = source_.Read(buffer_.first(AtMost(buffer_.size(), left_)));
  failed_ = !count;
  unread_ = buffer_.first(count.value_or(0));
  left_ = unread_.empty() ? 0 : left_ - unread_.size();
  return !unread_.empty();
}

bool StringWriter::Write(std::span<const uint8_t> bytes) {
  bytes = bytes.first(AtMost(bytes.size(), left_));
  left_ -= bytes.size();
  while (!bytes.empty()) {
    const size_t count = std::min(bytes.size(), buffer_.size() - used_);
    std::copy_n(bytes.data(), count, buffer_.data() + used_);
    used_ += count;
    bytes = bytes.subspan(count);
    if (used_ == buffer_.size() && !Flush()) {
      return false;
    }
  }
  return true;
}

bool StringWriter::Flush() { return used_ == 0 || sink_.Write(buffer_.first(std::exchange(used_, 0))); }

}  // namespace archive
