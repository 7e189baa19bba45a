// Any bytes survive the way through the codec and back, and no stream harms the decoder.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "problems/fixes/mwcmp32/codec.h"

using namespace mwcmp;
using Bytes = std::vector<uint8_t>;

namespace {

struct Pipe {
  std::span<const uint8_t> input;
  Bytes output;
};

size_t Read(uint8_t* buffer, size_t size, void* context) {
  constexpr size_t kOddBlock = 509;
  auto& input = static_cast<Pipe*>(context)->input;
  const size_t count = std::min({size, input.size(), kOddBlock});
  std::copy_n(input.begin(), count, buffer);
  input = input.subspan(count);
  return count;
}

void Write(const uint8_t* block, size_t size, void* context) {
  Bytes& output = static_cast<Pipe*>(context)->output;
  output.insert(output.end(), block, block + size);
}

Bytes Pack(std::span<const uint8_t> plain) {
  Pipe pipe{plain, {}};
  implode(Read, Write, Bytes(kImplodeWorkSize).data(), &pipe, CompressionType::Binary, kDictionarySize);
  return pipe.output;
}

bool Unpack(std::span<const uint8_t> packed, Bytes& plain) {
  Pipe pipe{packed, {}};
  const CodecResult result = explode(Read, Write, Bytes(kExplodeWorkSize).data(), &pipe);
  plain = pipe.output;
  return result == CodecResult::Done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span input(data, size);
  Bytes packed = Pack(input);
  Bytes plain;
  if (!Unpack(packed, plain) || !std::ranges::equal(plain, input)) std::abort();
  if (Unpack(std::span(packed).first(packed.size() - 1), plain)) std::abort();

  // Behind a sound header, the input serves as a stream. What that gives is long and full of repeats.
  constexpr size_t kHeaderSize = 4;
  packed.resize(kHeaderSize);
  packed.insert(packed.end(), input.begin(), input.end());
  Bytes repeats;
  Unpack(packed, repeats);
  if (!Unpack(Pack(repeats), plain) || plain != repeats) std::abort();
  return 0;
}
