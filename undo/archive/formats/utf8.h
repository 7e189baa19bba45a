// UTF-8, in which archivers of today store the names beyond ASCII. Decoded here, without the system: Windows 95 has no
// conversion for it.
#pragma once

#include <string>
#include <string_view>

namespace archive {

// What stands for a byte that begins no valid sequence.
inline constexpr char16_t kInvalidUtf8 = 0xFFFD;

// A character beyond the first plane becomes a surrogate pair. Each byte of a sequence that is not valid (cut short,
// overlong, a surrogate, beyond U+10FFFF) becomes one kInvalidUtf8.
std::u16string Utf8ToUtf16(std::string_view utf8);

bool IsValidUtf8(std::string_view text);

// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view wide);

inline bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

}  // namespace archive
