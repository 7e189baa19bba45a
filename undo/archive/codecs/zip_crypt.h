// The traditional password encryption of ZIP entries.
#pragma once

#include <cstddef>
#include <cstdint>

namespace archive {

inline constexpr uint32_t kZipCryptHeaderSize = 12;

// The state of the cipher for one entry.
struct ZipCryptKeys {
  uint32_t key0 = 0;
  uint32_t key1 = 0;
  uint32_t key2 = 0;
};

// The keys with which an entry starts. The password's bytes are used as they are.
ZipCryptKeys ZipCryptInitKeys(const char* password, size_t length);

// Both work in place and advance the keys, so an entry can be passed in pieces of any size.
void ZipCryptEncrypt(ZipCryptKeys& keys, uint8_t* buffer, size_t length);
void ZipCryptDecrypt(ZipCryptKeys& keys, uint8_t* buffer, size_t length);

// Fills the header that precedes an entry's data, in the clear: ten pseudo-random bytes that depend on `milliseconds`
// (that field of the system time), then bits 16-23 and bits 24-31 of the entry's finished CRC.
void ZipCryptMakeHeader(uint8_t* header12, uint32_t crc, uint16_t milliseconds);

}  // namespace archive
