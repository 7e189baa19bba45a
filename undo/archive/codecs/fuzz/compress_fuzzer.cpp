// The compress reader ends on any input, within its buffers.
#include "undo/archive/codecs/compress_reader.h"
#include "undo/archive/codecs/fuzz/fuzz_input.h"

using namespace archive;
using namespace archive::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzInput input(bytes, size);
  StringSource source(input.data);
  StringSink sink;
  sink.capacity = 1 << 22;
  const int16_t result = CompressRead(source, sink);
  Require(result == kCodecOk || result == kCodecNoHeader || result == kCodecInconsistent ||
          result == kCodecWriteFailed);
  return 0;
}
