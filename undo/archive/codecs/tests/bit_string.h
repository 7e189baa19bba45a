// Builds compressed streams by hand.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace archive::test {

class BitString {
 public:
  // A number, lowest bit first.
  BitString& Put(uint32_t value, uint32_t count) {
    for (uint32_t bit = 0; bit < count; ++bit, ++size_) {
      bytes_.resize(size_ / 8 + 1);
      bytes_.back() = static_cast<char>(bytes_.back() | (((value >> bit) & 1) << (size_ % 8)));
    }
    return *this;
  }

  // A prefix code, highest bit first.
  BitString& PutCode(uint32_t code, uint32_t length) {
    while (length-- > 0) {
      Put(code >> length, 1);
    }
    return *this;
  }

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  size_t size_ = 0;
};

// The canonical codes for these lengths.
inline std::vector<uint32_t> CanonicalCodes(std::span<const uint8_t> lengths) {
  std::vector<uint32_t> codes(lengths.size());
  uint32_t next = 0;
  for (uint8_t length = 1; length <= 16; ++length, next *= 2) {
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      if (lengths[symbol] == length) {
        codes[symbol] = next++;
      }
    }
  }
  return codes;
}

}  // namespace archive::test
