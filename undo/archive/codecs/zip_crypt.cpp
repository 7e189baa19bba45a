// The stream cipher of the ZIP application note, and the header that starts an encrypted entry.
#include "undo/archive/codecs/zip_crypt.h"

#include <span>

#include "undo/archive/codecs/crc32_table.h"

namespace archive {
namespace {

constexpr ZipCryptKeys kInitialKeys{0x12345678, 0x23456789, 0x34567890};
constexpr uint32_t kKey1Multiplier = 134775813;

constexpr size_t kRandomBytes = 10;
constexpr uint32_t kRandomMultiplier = 25173;
constexpr uint32_t kRandomIncrement = 13849;
constexpr uint16_t kRandomModulus = 65521;

void UpdateKeys(ZipCryptKeys& keys, uint8_t plain) {
  keys.key0 = Crc32Step(keys.key0, plain);
  keys.key1 = (keys.key1 + (keys.key0 & 0xFF)) * kKey1Multiplier + 1;
  keys.key2 = Crc32Step(keys.key2, static_cast<uint8_t>(keys.key1 >> 24));
}

uint8_t KeystreamByte(const ZipCryptKeys& keys) {
  const uint32_t value = (keys.key2 & 0xFFFF) | 2;
  return static_cast<uint8_t>((value * (value ^ 1)) >> 8);
}

}  // namespace

ZipCryptKeys ZipCryptInitKeys(const char* password, size_t length) {
  ZipCryptKeys keys = kInitialKeys;
  for (const char character : std::span(password, length)) {
    UpdateKeys(keys, static_cast<uint8_t>(character));
  }
  return keys;
}

void ZipCryptEncrypt(ZipCryptKeys& keys, uint8_t* buffer, size_t length) {
  for (uint8_t& byte : std::span(buffer, length)) {
    const uint8_t plain = byte;
    byte ^= KeystreamByte(keys);
    UpdateKeys(keys, plain);
  }
}

void ZipCryptDecrypt(ZipCryptKeys& keys, uint8_t* buffer, size_t length) {
  for (uint8_t& byte : std::span(buffer, length)) {
    byte ^= KeystreamByte(keys);
    UpdateKeys(keys, byte);
  }
}

void ZipCryptMakeHeader(uint8_t* header12, uint32_t crc, uint16_t milliseconds) {
  auto state = static_cast<uint16_t>(~milliseconds);
  for (uint8_t& byte : std::span(header12, kRandomBytes)) {
    state = static_cast<uint16_t>(state * kRandomMultiplier + kRandomIncrement) % kRandomModulus;
    byte = static_cast<uint8_t>(state);
  }
  header12[kRandomBytes] = static_cast<uint8_t>(crc >> 16);
  header12[kRandomBytes + 1] = static_cast<uint8_t>(crc >> 24);
}

}  // namespace archive
