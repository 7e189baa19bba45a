// Deflate writes the same stream however its input is divided, and inflate gets the input back from it.
#include "undo/archive/codecs/fuzz/fuzz_input.h"

using namespace archive;
using namespace archive::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzInput input(bytes, size);
  const Pieces pieces = input.TakePieces(1);
  const auto chainLimit = static_cast<uint16_t>(input.TakeByte());
  const bool dynamicTrees = input.TakeByte() % 2 == 0;
  // Varied copies let a short input go round the window and fill blocks.
  const uint32_t copies = input.TakeByte() % 32;
  std::string data(input.data);
  for (uint32_t copy = 1; copy <= copies; ++copy) {
    for (const char byte : input.data) {
      data += static_cast<char>(byte + copy % 7);
    }
  }
  const Streamed packed = RunDeflate(data, chainLimit, dynamicTrees);
  Require(packed.result == -1 && packed == RunDeflate(data, chainLimit, dynamicTrees, pieces));
  Require(RunInflate(packed.output) == Streamed{data, packed.output.size(), -1});
  return 0;
}
