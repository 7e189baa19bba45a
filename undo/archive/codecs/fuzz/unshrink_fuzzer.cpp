// Unshrink ends on any input, within the declared size and with the CRC of what it wrote.
#include "undo/archive/codecs/fuzz/fuzz_input.h"

using namespace archive;
using namespace archive::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzInput input(bytes, size);
  const size_t declared = 1001 * input.TakeByte();
  StringSource source(input.data);
  StringSink sink;
  const Unshrunk unshrunk = RunUnshrink(source, sink, input.data.size(), declared);
  Require(unshrunk.result == kCodecOk && sink.written.size() <= declared && unshrunk.crc == CrcOf(sink.written));
  return 0;
}
