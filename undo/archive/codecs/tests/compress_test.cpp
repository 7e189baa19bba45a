// The compress reader, against the compress program and against streams made by hand.
#include "undo/archive/codecs/compress_reader.h"
#include "undo/archive/codecs/tests/samples.h"

namespace archive::test {
namespace {

const std::string kBlockMode = "\x1F\x9D\x90";

std::string Codes(const std::vector<uint32_t>& codes, uint32_t width = 9) {
  BitString out;
  for (const uint32_t code : codes) {
    out.Put(code, width);
  }
  return out.Bytes();
}

void CheckReads(const std::string& file, const std::string& expected, int16_t result = kCodecOk) {
  StringSource source(file);
  StringSink sink;
  CHECK(CompressRead(source, sink) == result);
  CHECK(Same(sink.written, expected));
}

TEST_CASE("files from compress are read at every width, through full tables and clears") {
  const mw::test::ScratchFolder folder;
  const std::string data = std::string(50'000, 'x') + Mixture(150'000) + Noise(120'000) + MachineCode(100'000);
  folder.Write("data", data);
  REQUIRE(mw::test::OnHost("for bits in 10 12 16; do compress -f -b $bits <data >$bits.Z; done", folder.Path()).code ==
          0);
  for (const char* name : {"10.Z", "12.Z", "16.Z"}) {
    CheckReads(folder.Read(name), data);
  }
  CheckReads(folder.Read("16.Z").substr(kBlockMode.size()), data);
}

TEST_CASE("a clear at 9 bits skips the rest of its group, as compress does") {
  const std::string file = kBlockMode + Codes({'a', 'b', 256, 'x', 'x', 'x', 'x', 'x', 'c', 257});
  CheckReads(file, "abccc");
  const mw::test::ScratchFolder folder;
  folder.Write("clear.Z", file);
  CHECK(mw::test::OnHost("compress -d <clear.Z", folder.Path()).output == "abccc");
}

TEST_CASE("without block mode 256 is a string, and widening skips the rest of the group") {
  const std::string header = "\x1F\x9D\x10";
  CheckReads(header + Codes({'a', 'b', 256}), "abab");
  std::vector<uint32_t> nineBits(257, 'a');
  nineBits.resize(264, 'x');
  CheckReads(header + Codes(nineBits) + Codes({'b'}, 10), std::string(257, 'a') + "b");
}

TEST_CASE("with at most 9 bits the table fills and the codes stay as they are") {
  std::vector<uint32_t> codes(300, 'a');
  codes.push_back(511);
  CheckReads("\x1F\x9D\x89" + Codes(codes), std::string(302, 'a'));
}

TEST_CASE("the compress reader tells an empty file from a short header and from impossible data") {
  CheckReads(kBlockMode, "");
  CheckReads("\x1F", "", kCodecNoHeader);
  CheckReads("\x1F\x9D", "", kCodecNoHeader);
  CheckReads("\x1F\x9D\x91" + Codes({'a'}), "", kCodecInconsistent);
  CheckReads("\x1F\x9D\x88" + Codes({'a'}), "", kCodecInconsistent);
  CheckReads(kBlockMode + Codes({'a', 258}), "", kCodecInconsistent);
  CheckReads(kBlockMode + Codes({257}), "", kCodecInconsistent);
}

TEST_CASE("the compress reader reports a failed read and a failed write") {
  const std::string file = kBlockMode + Codes({'a', 'b'});
  StringSource failing(file);
  failing.failsAtEnd = true;
  StringSink sink;
  CHECK(CompressRead(failing, sink) == kCodecReadFailed);

  StringSource source(file);
  sink.capacity = 1;
  CHECK(CompressRead(source, sink) == kCodecWriteFailed);
}

}  // namespace
}  // namespace archive::test
