// Reads the manager's stored files and the description resources of problem libraries, all of which may be damaged:
// little-endian numbers without alignment, texts that end with a NUL, and texts that follow their length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Once a read has failed, every later one gives 0 or an empty text, so that a reader need ask only at its loops and
// its end.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : left_(bytes) {}

  explicit operator bool() const { return good_; }
  bool AtEnd() const { return left_.empty(); }
  void Require(bool condition) { good_ = good_ && condition; }

  uint16_t Word() { return static_cast<uint16_t>(Number(2)); }
  uint32_t Dword() { return Number(4); }

  std::string TerminatedText() {
    const size_t end = left_.find('\0');
    Require(end != std::string_view::npos);
    std::string text(Take(end));
    Take(1);
    return text;
  }

  std::string CountedText() {
    const uint32_t length = Dword();
    return std::string(Take(length));
  }

  // Exactly that many bytes.
  std::string_view Take(size_t count) {
    Require(count <= left_.size());
    if (!good_) return {};
    const std::string_view taken = left_.substr(0, count);
    left_.remove_prefix(count);
    return taken;
  }

 private:
  uint32_t Number(size_t width) {
    const std::string_view bytes = Take(width);
    uint32_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i) value |= uint32_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
    return value;
  }

  std::string_view left_;
  bool good_ = true;
};
