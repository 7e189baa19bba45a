// Inflate, against streams from zlib and gzip and against streams made by hand.
#include "undo/archive/codecs/tests/fixed_block.h"
#include "undo/archive/codecs/tests/samples.h"

namespace archive::test {
namespace {

using Lengths = std::vector<uint8_t>;

// Bytes after a stream let the fast loop reach its very end; a small room keeps that loop out.
const std::string kTrailer(64, '\0');
constexpr Pieces kBothLoops[] = {{}, {7, 100}};

// The start of a dynamic block whose code-length code gives four bits to the symbols 0 to 12 and five to the others.
BitString DynamicStart(uint32_t literalCount, uint32_t distanceCount) {
  BitString out;
  StartBlock(out, BlockType::Dynamic);
  out.Put(literalCount - 257, 5).Put(distanceCount - 1, 5).Put(19 - 4, 4);
  for (const uint8_t symbol : kCodeLengthOrder) {
    out.Put(symbol <= 12 ? 4 : 5, 3);
  }
  return out;
}

BitString& PutLengthSymbol(BitString& out, uint32_t symbol) {
  return symbol <= 12 ? out.PutCode(symbol, 4) : out.PutCode(symbol + 13, 5);
}

BitString DynamicHeader(const Lengths& literals, const Lengths& distances) {
  BitString out = DynamicStart(literals.size(), distances.size());
  for (const Lengths* lengths : {&literals, &distances}) {
    for (const uint8_t length : *lengths) {
      PutLengthSymbol(out, length);
    }
  }
  return out;
}

// With the lengths 1, 2 and 2: "a" is 0, the end of the block 10, and a match of three bytes 11.
Lengths ThreeSymbols(uint8_t letter = 1, size_t count = 258) {
  Lengths lengths(count);
  lengths['a'] = letter;
  lengths[kEndOfBlock] = 2;
  lengths[kFirstLengthSymbol] = 2;
  return lengths;
}

BitString FixedStart(std::string_view literals) {
  BitString out;
  StartBlock(out, BlockType::Fixed);
  for (const char literal : literals) {
    PutFixedSymbol(out, literal);
  }
  return out;
}

void CheckDecodes(const BitString& stream, const std::string& expected) {
  for (const Pieces pieces : kBothLoops) {
    const Streamed streamed = RunInflate(stream.Bytes() + kTrailer, pieces);
    CHECK(Same(streamed.output, expected));
    CHECK(streamed.consumed == stream.Bytes().size());
    CHECK(streamed.result == -1);
  }
}

// A damaged stream shows by taking the trailer too.
void CheckDamaged(const std::string& what, const BitString& stream, const std::string& outputBefore = "") {
  INFO(what);
  const std::string input = stream.Bytes() + kTrailer;
  for (const uint32_t room : {kCodecBlockSize, 100u}) {
    const Streamed streamed = RunInflate(input, {kCodecBlockSize, room});
    CHECK(streamed.output == outputBefore);
    CHECK(streamed.consumed == input.size());
    CHECK(streamed.result == -1);
  }
}

TEST_CASE("inflate decodes every kind of block that zlib writes, and stops at the end of the stream") {
  const std::pair<int, int> settings[] = {
      {0, Z_DEFAULT_STRATEGY}, {1, Z_DEFAULT_STRATEGY}, {9, Z_DEFAULT_STRATEGY}, {6, Z_FIXED}, {6, Z_HUFFMAN_ONLY}};
  const std::string mixed = Mixture(150'000) + Noise(70'000) + std::string(70'000, 'x') + MachineCode(200'000);
  for (const std::string& data : {std::string(), std::string("a"), mixed}) {
    for (const auto& [level, strategy] : settings) {
      const std::string packed = ZlibDeflate(data, level, strategy);
      for (const Pieces pieces : {Pieces{}, Pieces{997, 1201}}) {
        CHECK(RunInflate(packed + kTrailer, pieces) == Streamed{data, packed.size(), -1});
      }
    }
  }
}

TEST_CASE("inflate decodes what gzip writes") {
  const mw::test::ScratchFolder folder;
  const std::string data = MachineCode(400'000);
  folder.Write("data", data);
  REQUIRE(mw::test::OnHost("gzip -9 -n data", folder.Path()).code == 0);
  constexpr size_t kGzipHeaderSize = 10;
  CHECK(Same(RunInflate(folder.Read("data.gz").substr(kGzipHeaderSize)).output, data));
}

TEST_CASE("inflate goes on at any byte of the input and of the output") {
  const std::string data = Mixture(3000);
  for (const int level : {0, 6}) {
    const std::string packed = ZlibDeflate(data, level);
    for (const Pieces pieces : {Pieces{1, 1}, Pieces{1, kCodecBlockSize}, Pieces{kCodecBlockSize, 1}}) {
      CHECK(RunInflate(packed, pieces) == Streamed{data, packed.size(), -1});
    }
  }
}

TEST_CASE("a deflate stream that is cut short ends, and gives nothing that was not in it") {
  const std::string data = Mixture(1500);
  const std::string packed = ZlibDeflate(data, 6);
  for (size_t size = 0; size < packed.size(); ++size) {
    const Streamed streamed = RunInflate(packed.substr(0, size));
    REQUIRE(streamed.result == -1);
    REQUIRE(data.starts_with(streamed.output));
  }
}

TEST_CASE("a dynamic block may have one distance code, or none") {
  CheckDecodes(DynamicHeader(ThreeSymbols(), {1}).PutCode(0, 1).PutCode(3, 2).PutCode(0, 1).PutCode(2, 2), "aaaa");
  CheckDecodes(DynamicHeader(ThreeSymbols(), {0}).PutCode(0, 1).PutCode(0, 1).PutCode(2, 2), "aa");
}

TEST_CASE("the longest codes with the most extra bits are decoded, and reach into zeros before the stream") {
  Lengths literals(285);
  Lengths distances(30);
  for (uint8_t length = 1; length <= 14; ++length) {
    literals['a' + length - 1] = distances[length - 1] = length;
  }
  literals[kEndOfBlock] = literals[284] = distances[28] = distances[29] = 15;
  BitString stream = DynamicHeader(literals, distances);
  std::string expected(kWindowSize, '\0');
  for (uint32_t round = 0; round < 400; ++round) {
    const uint32_t length = 1 + round % 14;
    stream.PutCode((1u << length) - 2, length).PutCode(0x7FFF, 15).Put(30, 5).PutCode(0x7FFF, 15).Put(0x1FFF, 13);
    expected += static_cast<char>('a' + length - 1);
    expected += expected.substr(expected.size() - kWindowSize, 257);
  }
  CheckDecodes(stream.PutCode(0x7FFE, 15), expected.substr(kWindowSize));
}

TEST_CASE("inflate ends a damaged stream and keeps what came before the damage") {
  CheckDamaged("block type 3", BitString().Put(1, 1).Put(3, 2));
  CheckDamaged("stored length without its complement", BitString().Put(1, 8).Put(0, 32));
  CheckDamaged("287 literal codes", DynamicHeader(ThreeSymbols(1, 287), {1}).PutCode(2, 2));
  CheckDamaged("31 distance codes", DynamicHeader(ThreeSymbols(), Lengths(31)).PutCode(2, 2));
  CheckDamaged("incomplete code", DynamicHeader(ThreeSymbols(2), {1}));
  CheckDamaged("over-subscribed code", DynamicHeader(ThreeSymbols(), {1, 1, 1}));
  CheckDamaged("match without a distance code", DynamicHeader(ThreeSymbols(), {0}).PutCode(0, 1).PutCode(3, 2), "a");

  BitString earlyRepeat = DynamicStart(257, 1);
  CheckDamaged("repeat with nothing before it", PutLengthSymbol(earlyRepeat, kRepeatPrevious));
  BitString longRun = DynamicStart(257, 1);
  PutLengthSymbol(longRun, kManyZeros).Put(127, 7);
  CheckDamaged("run beyond the list", PutLengthSymbol(longRun, kManyZeros).Put(127, 7));

  for (const uint32_t unused : {0, 1}) {
    BitString badLength = FixedStart("ab");
    PutFixedSymbol(badLength, 286 + unused);
    CheckDamaged("unused length symbol", badLength, "ab");
    BitString badDistance = FixedStart("ab");
    PutFixedSymbol(badDistance, kFirstLengthSymbol);
    CheckDamaged("unused distance symbol", badDistance.PutCode(30 + unused, 5), "ab");
  }
}

}  // namespace
}  // namespace archive::test
