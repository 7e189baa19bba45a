// The UTF-8 decoder.
#include "undo/archive/formats/utf8.h"

#include <optional>

namespace archive {
namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstPlaneEnd = 0x10000;

// The length of a sequence by its first byte, and the smallest character that needs that length.
struct SequenceKind {
  size_t length;
  char32_t smallest;
  unsigned char valueMask;
};

std::optional<SequenceKind> KindOf(unsigned char first) {
  if (first < 0x80) return SequenceKind{1, 0, 0x7F};
  if ((first & 0xE0) == 0xC0) return SequenceKind{2, 0x80, 0x1F};
  if ((first & 0xF0) == 0xE0) return SequenceKind{3, 0x800, 0x0F};
  if ((first & 0xF8) == 0xF0) return SequenceKind{4, kFirstPlaneEnd, 0x07};
  return std::nullopt;
}

// The character at the start of `text` and its length, or nothing when no valid sequence begins there.
std::optional<std::pair<char32_t, size_t>> NextCharacter(std::string_view text) {
  const auto kind = KindOf(static_cast<unsigned char>(text.front()));
  if (!kind || text.size() < kind->length) return std::nullopt;
  char32_t character = static_cast<unsigned char>(text.front()) & kind->valueMask;
  for (size_t at = 1; at < kind->length; ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    character = character << 6 | (byte & 0x3F);
  }
  const bool isSurrogate = character >= kFirstSurrogate && character <= kLastSurrogate;
  if (character < kind->smallest || character > kLastCharacter || isSurrogate) return std::nullopt;
  return std::pair(character, kind->length);
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string wide;
  while (!utf8.empty()) {
    const auto next = NextCharacter(utf8);
    if (!next) {
      wide += kInvalidUtf8;
      utf8.remove_prefix(1);
      continue;
    }
    const auto [character, length] = *next;
    if (character < kFirstPlaneEnd) {
      wide += static_cast<char16_t>(character);
    } else {
      const char32_t above = character - kFirstPlaneEnd;
      wide += static_cast<char16_t>(kFirstSurrogate + (above >> 10));
      wide += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
    }
    utf8.remove_prefix(length);
  }
  return wide;
}

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const auto next = NextCharacter(text);
    if (!next) return false;
    text.remove_prefix(next->second);
  }
  return true;
}

std::string Utf16ToUtf8(std::u16string_view wide) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  std::string utf8;
  for (size_t at = 0; at < wide.size(); ++at) {
    char32_t character = wide[at];
    const bool isLow = character >= 0xDC00 && character <= kLastSurrogate;
    const bool isPair =
        IsHighSurrogate(wide[at]) && at + 1 < wide.size() && wide[at + 1] >= 0xDC00 && wide[at + 1] <= kLastSurrogate;
    if (isPair) {
      character = kFirstPlaneEnd + ((character - kFirstSurrogate) << 10) + (wide[++at] - 0xDC00);
    } else if (isLow || IsHighSurrogate(wide[at])) {
      character = kInvalidUtf8;
    }
    if (character < 0x80) {
      utf8 += byte(character);
    } else if (character < 0x800) {
      utf8 += {byte(0xC0 | character >> 6), byte(0x80 | (character & 0x3F))};
    } else if (character < kFirstPlaneEnd) {
      utf8 += {byte(0xE0 | character >> 12), byte(0x80 | (character >> 6 & 0x3F)), byte(0x80 | (character & 0x3F))};
    } else {
      utf8 += {byte(0xF0 | character >> 18), byte(0x80 | (character >> 12 & 0x3F)),
               byte(0x80 | (character >> 6 & 0x3F)), byte(0x80 | (character & 0x3F))};
    }
  }
  return utf8;
}

}  // namespace archive
