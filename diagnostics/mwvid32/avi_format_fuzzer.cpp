// Any bytes are read within their length and in bounded time, and what is accepted has a video stream. Each input is
// read whole and also as the first part of a file that the source claims to be longer, as a file that was cut off.
#include <cstdlib>
#include <cstring>

#include "diagnostics/mwvid32/avi_format.h"

namespace {

class MemorySource final : public mw::video::ByteSource {
 public:
  MemorySource(const char* data, size_t size, uint64_t claimed) : data_(data), size_(size), claimed_(claimed) {}

  uint64_t Size() override { return claimed_; }

  size_t ReadAt(uint64_t offset, void* buffer, size_t count) override {
    if (offset >= size_) return 0;
    const size_t available = static_cast<size_t>(size_ - offset) < count ? size_ - offset : count;
    std::memcpy(buffer, data_ + offset, available);
    return available;
  }

 private:
  const char* data_;
  size_t size_;
  uint64_t claimed_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  for (const uint64_t claimed : {uint64_t{size}, uint64_t{size} + 0x100000000}) {
    MemorySource source(data, size, claimed);
    const auto facts = mw::video::ReadAvi(source);
    if (facts && facts->streamType != mw::video::MakeFourCC("vids")) std::abort();
  }
  return 0;
}
