// Reads little-endian numbers and texts from bytes that may be damaged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// After the first failure every read gives zero or an empty text, so a parser need only ask at its loops and its end.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  explicit operator bool() const { return sound_; }
  bool AtEnd() const { return rest_.empty(); }

  void Require(bool condition) { sound_ = sound_ && condition; }

  std::string_view Bytes(size_t count) {
    Require(count <= rest_.size());
    if (!sound_) return {};
    const std::string_view bytes = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return bytes;
  }

  uint16_t Word() { return static_cast<uint16_t>(Number(sizeof(uint16_t))); }
  uint32_t Dword() { return Number(sizeof(uint32_t)); }

  // A text that ends with a NUL.
  std::string TerminatedText() {
    std::string text(Bytes(rest_.find('\0')));
    Bytes(1);
    return text;
  }

  // Bytes that follow their count.
  std::string CountedText() { return std::string(Bytes(Dword())); }

 private:
  uint32_t Number(size_t width) {
    const std::string_view bytes = Bytes(width);
    uint32_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) value = value << 8 | static_cast<uint8_t>(*byte);
    return value;
  }

  std::string_view rest_;
  bool sound_ = true;
};
