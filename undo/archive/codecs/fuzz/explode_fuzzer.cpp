// Explode ends on any input, with the same output however it is divided.
#include "undo/archive/codecs/fuzz/fuzz_input.h"

using namespace archive;
using namespace archive::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzInput input(bytes, size);
  const Pieces pieces = input.TakePieces(4);
  const uint32_t flags = input.TakeByte();
  const bool literalTree = (flags & 4) != 0;
  const bool bigDictionary = (flags & 2) != 0;
  const Streamed whole = RunExplode(input.data, literalTree, bigDictionary);
  Require(whole.result == 1 && whole == RunExplode(input.data, literalTree, bigDictionary, pieces));
  return 0;
}
