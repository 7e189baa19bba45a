// The CRC-32 against zlib's, and the ZIP cipher against zip, unzip and 7z.
#include "undo/archive/codecs/tests/samples.h"
#include "undo/archive/codecs/zip_crypt.h"

namespace archive::test {
namespace {

const std::string kPassword = "secret";

// Passes `bytes` through the cipher in two calls.
template <typename Cipher>
std::string Through(Cipher cipher, std::string bytes) {
  constexpr size_t kFirstCall = 5;
  ZipCryptKeys keys = ZipCryptInitKeys(kPassword.data(), kPassword.size());
  auto* const buffer = reinterpret_cast<uint8_t*>(bytes.data());
  cipher(keys, buffer, kFirstCall);
  cipher(keys, buffer + kFirstCall, bytes.size() - kFirstCall);
  return bytes;
}

std::string HeaderOf(uint32_t crc, uint16_t milliseconds) {
  std::string header(kZipCryptHeaderSize, '\0');
  ZipCryptMakeHeader(reinterpret_cast<uint8_t*>(header.data()), crc, milliseconds);
  return header;
}

TEST_CASE("the CRC agrees with zlib's for every short length, around every batch, and from any start value") {
  CHECK(CrcOf("abc") == 0x352441C2);
  const std::string data = Noise(70'000);
  uint32_t crc = 0;
  for (const size_t first : {0, 1150, 9350, 17'550, 65'500}) {
    for (size_t size = first; size < first + 100; ++size) {
      const auto* const start = reinterpret_cast<const Bytef*>(data.data()) + size % 7;
      const uint32_t expected = crc32(crc, start, size);
      REQUIRE(~Crc32Update(start, size, ~crc) == expected);
      crc = expected;
    }
  }
}

TEST_CASE("unzip and 7z decrypt what we encrypt") {
  const mw::test::ScratchFolder folder;
  const std::string data = Noise(5000);
  folder.Write("secret.zip", ZipOf(0, 1, Through(ZipCryptEncrypt, HeaderOf(CrcOf(data), 123) + data), data));
  CheckWithArchivers(folder, kPassword);
}

TEST_CASE("we decrypt what zip encrypts") {
  const mw::test::ScratchFolder folder;
  const std::string data = Noise(5000);
  folder.Write("a", data);
  REQUIRE(mw::test::OnHost("zip -0 -X -P " + kPassword + " secret.zip a", folder.Path()).code == 0);
  constexpr size_t kLocalHeaderAndName = 31;
  const std::string stored = folder.Read("secret.zip").substr(kLocalHeaderAndName, kZipCryptHeaderSize + data.size());
  CHECK(Same(Through(ZipCryptDecrypt, stored).substr(kZipCryptHeaderSize), data));
}

TEST_CASE("an encryption header varies with the time and ends with the top of the CRC") {
  CHECK(HeaderOf(0xA1B2C3D4, 7).ends_with("\xB2\xA1"));
  CHECK(HeaderOf(0, 7) != HeaderOf(0, 8));
}

}  // namespace
}  // namespace archive::test
