// The CRC of a buffer is that of its single bytes, and decrypting undoes encrypting.
#include "undo/archive/codecs/crc32_table.h"
#include "undo/archive/codecs/fuzz/fuzz_input.h"
#include "undo/archive/codecs/zip_crypt.h"

using namespace archive;
using namespace archive::test;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzInput input(bytes, size);
  const std::string_view password = input.data.substr(0, input.TakeByte());
  const uint32_t copies = 1 + input.TakeByte() % 16;
  std::vector<uint8_t> plain;
  for (uint32_t copy = 0; copy < copies; ++copy) {
    plain.insert(plain.end(), input.data.begin(), input.data.end());
  }
  uint32_t crc = kCrc32Start;
  for (const uint8_t byte : plain) {
    crc = Crc32Step(crc, byte);
  }
  Require(Crc32Update(plain.data(), plain.size(), kCrc32Start) == crc);

  std::vector<uint8_t> buffer = plain;
  ZipCryptKeys encrypting = ZipCryptInitKeys(password.data(), password.size());
  ZipCryptKeys decrypting = encrypting;
  ZipCryptEncrypt(encrypting, buffer.data(), buffer.size());
  ZipCryptDecrypt(decrypting, buffer.data(), buffer.size());
  Require(buffer == plain);
  return 0;
}
