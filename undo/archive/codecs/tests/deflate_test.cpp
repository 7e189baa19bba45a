// Deflate, against zlib, unzip and 7z, and against a plain model of its parse.
#include <utility>

#include "undo/archive/codecs/huffman.h"
#include "undo/archive/codecs/tests/fixed_block.h"
#include "undo/archive/codecs/tests/samples.h"

namespace archive::test {
namespace {

constexpr uint16_t kChainLimits[] = {8, 25, 55, 505};

// The encoder's parse without any of its short cuts. It writes fixed blocks.
class ModelEncoder {
 public:
  explicit ModelEncoder(int chainLimit) : chainLimit_(chainLimit) {}

  std::string Run(std::string_view data) {
    for (size_t at = 0; at < data.size(); at += kChunk) {
      const std::string_view chunk = data.substr(at, kChunk);
      const int start = at % kWindowSize;
      ring_.replace(start, chunk.size(), chunk);
      Index(start, start + chunk.size());
      Parse(start, start + chunk.size());
    }
    WriteBlock(true);
    return out_.Bytes();
  }

 private:
  static constexpr int kChunk = 4096;
  static constexpr int kNone = -1;

  struct Item {
    int length;  // 1 for a literal
    int value;   // the distance or the byte
  };

  uint8_t At(int position) const { return ring_[position % kWindowSize]; }

  void Index(int start, int end) {
    for (std::vector<int>* links : {&heads_, &chain_}) {
      std::ranges::replace_if(
          *links, [&](int link) { return link >= start && link < start + kChunk; }, kNone);
    }
    std::fill(chain_.begin() + start, chain_.begin() + end, kNone);
    for (int at = start; at < end - 2; ++at) {
      chain_[at] = std::exchange(heads_[((At(at) << 10) ^ (At(at + 1) << 5) ^ At(at + 2)) & 0x1FFF], at);
    }
  }

  Item Longest(int position) const {
    Item best{1, At(position)};
    int looks = chainLimit_ - 1;
    for (int candidate = chain_[position]; candidate != kNone && looks-- > 0; candidate = chain_[candidate]) {
      int length = 0;
      while (length < 258 && At(candidate + length) == At(position + length)) {
        ++length;
      }
      if (length >= 3 && length > best.length) {
        best = {length, (position - candidate) & 0x7FFF};
      }
    }
    return best;
  }

  void Parse(int position, int end) {
    while (position < end) {
      Item item = Longest(position);
      if (item.length > 1 && Longest(position + 1).length > item.length) {
        item = {1, At(position)};
      }
      item.length = std::min(item.length, end - position);
      position += item.length;
      block_.push_back(item);
      if (block_.size() == 8192) {
        WriteBlock(false);
      }
    }
  }

  void WriteBlock(bool finalBlock) {
    StartBlock(out_, BlockType::Fixed, finalBlock);
    for (const Item& item : std::exchange(block_, {})) {
      if (item.length == 1) {
        PutFixedSymbol(out_, item.value);
      } else {
        PutFixedMatch(out_, item.length, item.value);
      }
    }
    PutFixedSymbol(out_, kEndOfBlock);
  }

  int chainLimit_;
  std::string ring_ = std::string(kWindowSize, '\0');
  std::vector<int> heads_ = std::vector<int>(8192, kNone);
  std::vector<int> chain_ = std::vector<int>(kWindowSize, kNone);
  std::vector<Item> block_;
  BitString out_;
};

// 8192 bytes in which no three repeat: a full block of literals, after which the final block is empty.
std::string OneBlockOfLiterals() {
  std::string bytes;
  for (int pair = 0; pair < 4096; ++pair) {
    bytes += {static_cast<char>(pair / 64), static_cast<char>(64 + pair % 64)};
  }
  return bytes;
}

TEST_CASE("zlib and our own decoder read what deflate writes at every depth") {
  for (const std::string& data : {std::string(), std::string("a"), Mixture(4096), Mixture(4097), OneBlockOfLiterals(),
                                  std::string(100'000, '\0'), Noise(70'000), Mixture(100'000) + MachineCode(100'000)}) {
    for (const uint16_t chainLimit : kChainLimits) {
      for (const bool dynamicTrees : {false, true}) {
        INFO(data.size(), " bytes, depth ", chainLimit, ", dynamic ", dynamicTrees);
        const Streamed packed = RunDeflate(data, chainLimit, dynamicTrees);
        CHECK(packed.result == -1);
        CHECK(packed.consumed == data.size());
        CHECK(ZlibInflatesTo(packed.output, data));
        CHECK(Same(RunInflate(packed.output).output, data));
      }
    }
  }
}

TEST_CASE("unzip and 7z accept blocks with a single distance code, with none, and with nothing but their end") {
  const mw::test::ScratchFolder folder;
  for (const std::string& data : {std::string(1000, 'x'), OneBlockOfLiterals(), Mixture(100'000)}) {
    folder.Write(std::to_string(data.size()) + ".zip", ZipOf(8, 0, RunDeflate(data, 55, true).output, data));
  }
  CheckWithArchivers(folder);
}

TEST_CASE("deflate finds exactly the matches of the plain lazy parse") {
  const std::string data = Mixture(60'000) + std::string(10'000, 'x') + MachineCode(50'001);
  for (const uint16_t chainLimit : {8, 55}) {
    CHECK(Same(RunDeflate(data, chainLimit, false).output, ModelEncoder(chainLimit).Run(data)));
  }
}

TEST_CASE("the deflate stream does not depend on how input and room are divided") {
  const std::string data = Mixture(45'000);
  const Streamed whole = RunDeflate(data, 55, true);
  for (const Pieces pieces : {Pieces{1, kCodecBlockSize}, Pieces{kCodecBlockSize, 1}, Pieces{4096, 2048}}) {
    CHECK(RunDeflate(data, 55, true, pieces) == whole);
  }
}

TEST_CASE("a search depth out of range is replaced") {
  std::string twoLetters = Noise(30'000);
  std::ranges::for_each(twoLetters, [](char& byte) { byte &= 1; });
  const auto atDepth = [&](uint16_t chainLimit) { return RunDeflate(twoLetters, chainLimit, true); };
  CHECK(atDepth(3) == atDepth(10));
  CHECK(atDepth(8) != atDepth(10));
  CHECK(atDepth(5000) == atDepth(2048));
  CHECK(atDepth(2000) != atDepth(2048));
}

TEST_CASE("a Huffman code that would be too deep is cut to the limit and stays complete") {
  std::vector<uint16_t> frequencies{1, 1};
  while (frequencies.size() < 19) {
    frequencies.push_back(frequencies.back() + frequencies[frequencies.size() - 2]);
  }
  for (const uint32_t limit : {7, 15}) {
    std::vector<uint8_t> lengths(frequencies.size());
    BuildCodeLengths(frequencies, limit, lengths);
    REQUIRE(std::ranges::is_sorted(lengths, std::greater()));
    REQUIRE(lengths.front() == limit);
    uint32_t codeSpace = 0;
    for (const uint8_t length : lengths) {
      codeSpace += 1u << (limit - length);
    }
    CHECK(codeSpace == 1u << limit);
  }
}

}  // namespace
}  // namespace archive::test
