// Inflate ends on any input, with the same output however it is divided, and so in its fast loop as in its careful one.
#include "undo/archive/codecs/fuzz/fuzz_input.h"

using namespace archive;
using namespace archive::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzInput input(bytes, size);
  const Pieces pieces = input.TakePieces(64);
  const Streamed whole = RunInflate(input.data);
  const Streamed divided = RunInflate(input.data, pieces);
  Require(whole.result == -1 && divided.result == -1 && whole.output == divided.output);
  return 0;
}
