// Explode and unshrink, on streams that unzip and 7z confirm.
#include "undo/archive/codecs/tests/legacy_writers.h"
#include "undo/archive/codecs/tests/samples.h"

namespace archive::test {
namespace {

constexpr uint16_t kShrunk = 1;
constexpr uint16_t kImploded = 6;

std::string NineBitCodes(std::initializer_list<uint32_t> codes) {
  BitString out;
  for (const uint32_t code : codes) {
    out.Put(code, 9);
  }
  return out.Bytes();
}

std::string Unshrunken(const std::string& packed) {
  StringSource source(packed);
  StringSink sink;
  CHECK(RunUnshrink(source, sink, packed.size(), 1'000'000).result == kCodecOk);
  return sink.written;
}

TEST_CASE("explode decodes all four variants, in pieces of any size") {
  const mw::test::ScratchFolder folder;
  const std::string farthest = "ABC" + std::string(4093, 'x') + "ABCDEF" + std::string(8189, 'y') + "DEF";
  const std::string data = farthest + Mixture(60'000);
  for (const bool literalTree : {false, true}) {
    for (const bool bigDictionary : {false, true}) {
      const std::string packed = Implode(data, literalTree, bigDictionary);
      const uint16_t flags = ImplodeFlags(literalTree, bigDictionary);
      folder.Write(std::to_string(flags) + ".zip", ZipOf(kImploded, flags, packed, data));
      CHECK(RunExplode(packed, literalTree, bigDictionary) == Streamed{data, packed.size(), 1});

      const std::string start = Mixture(1500);
      const std::string packedStart = Implode(start, literalTree, bigDictionary);
      for (const Pieces pieces : {Pieces{1, kCodecBlockSize}, Pieces{kCodecBlockSize, 4}}) {
        CHECK(RunExplode(packedStart, literalTree, bigDictionary, pieces) == Streamed{start, packedStart.size(), 1});
      }
    }
  }
  CheckWithArchivers(folder);
}

TEST_CASE("explode takes zeros from before the stream, and gives nothing after a code that stands for nothing") {
  // In both trees the only code is 0, for symbol 0.
  BitString stream;
  stream.Put(0, 32);
  stream.Put(1, 1).Put('a', 8);
  stream.Put(0, 1).Put(1, 6).Put(0, 1).Put(0, 1);
  stream.Put(0, 1).Put(0, 6).Put(1, 1);
  const std::string packed = stream.Bytes() + std::string(100, '\xFF');
  CHECK(RunExplode(packed, false, false, {10, 100}) == Streamed{std::string("a\0a", 3), packed.size(), 1});
}

TEST_CASE("unshrink follows wider codes and partial clears") {
  const std::string data = std::string(3000, 'x') + Mixture(100'000) + Noise(40'000);
  const std::string packed = Shrink(data);
  REQUIRE(packed.size() > kCodecBlockSize);
  const mw::test::ScratchFolder folder;
  folder.Write("shrunk.zip", ZipOf(kShrunk, 0, packed, data));
  CheckWithArchivers(folder);

  const std::string archive = packed + "next entry";
  StringSource source(archive);
  StringSink sink;
  const Unshrunk unshrunk = RunUnshrink(source, sink, packed.size(), data.size());
  CHECK(unshrunk.result == kCodecOk);
  CHECK(unshrunk.crc == CrcOf(data));
  CHECK(Same(sink.written, data));
  CHECK(source.unread.size() == archive.size() - packed.size());
}

TEST_CASE("unshrink writes no more than the declared size, and reports every failed write") {
  const std::string data(100'000, 'x');
  const std::string packed = Shrink(data);
  const struct {
    size_t declared;
    size_t capacity;
    int16_t result;
    size_t written;
  } cases[] = {{1000, SIZE_MAX, kCodecOk, 1000},
               {0, SIZE_MAX, kCodecOk, 0},
               {data.size(), 0, kCodecWriteFailed, 0},
               {data.size(), data.size() - 1, kCodecWriteFailed, kCodecBlockSize}};
  for (const auto& each : cases) {
    StringSource source(packed);
    StringSink sink;
    sink.capacity = each.capacity;
    CHECK(RunUnshrink(source, sink, packed.size(), each.declared).result == each.result);
    CHECK(sink.written.size() == each.written);
  }
}

TEST_CASE("unshrink drops an unknown escape, and ends on damaged data") {
  CHECK(Unshrunken(NineBitCodes({'a', 256, 7, 'b'})) == "ab");
  CHECK(Unshrunken(NineBitCodes({300, 'a'})) == "");
  // The clear frees 257, which is then defined as its own prefix.
  CHECK(Unshrunken(NineBitCodes({'a', 'b', 257, 256, 2, 'c', 257, 'd'})) == "ababc");

  BitString tooWide;
  tooWide.Put('a', 9);
  for (uint32_t width = 9; width <= 13; ++width) {
    tooWide.Put(256, width).Put(1, width);
  }
  CHECK(Unshrunken(tooWide.Put(0x3FFF, 14).Bytes()) == "a");
}

}  // namespace
}  // namespace archive::test
