// Bounded copies, comparing, splitting and formatting. Free of Win32, so parsers that are fuzzed may use it.
// Case means the case of ASCII letters here; FoldCase in support/path.h knows the rest of the code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

inline constexpr std::string_view kWhiteSpace = " \t\r\n";

// Copies as much as fits, and always ends the buffer with a NUL unless it is null or has no room at all.
// Returns whether the whole text fitted.
bool CopyText(char* buffer, size_t size, std::string_view text);

template <size_t Size>
bool CopyText(char (&buffer)[Size], std::string_view text) {
  return CopyText(buffer, Size, text);
}

// The text of a fixed field, which need not hold a NUL.
std::string_view FieldText(const char* field, size_t size);

template <size_t Size>
std::string_view FieldText(const char (&field)[Size]) {
  return FieldText(field, Size);
}

// A caller's string, with null read as empty.
inline std::string_view TextOf(const char* text) { return text ? text : ""; }

// A copy from malloc, for handing to another module; null when memory has run out.
char* DuplicateText(std::string_view text);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// Orders as _stricmp does.
int CompareNoCase(std::string_view left, std::string_view right);
bool EqualNoCase(std::string_view left, std::string_view right);
bool StartsWithNoCase(std::string_view text, std::string_view start);
bool EndsWithNoCase(std::string_view text, std::string_view end);
size_t FindNoCase(std::string_view text, std::string_view part, size_t from = 0);

// For maps and sets whose keys ignore case.
struct LessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view left, std::string_view right) const { return CompareNoCase(left, right) < 0; }
};

std::string_view Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string_view TrimLeft(std::string_view text, std::string_view characters = kWhiteSpace);
std::string_view TrimRight(std::string_view text, std::string_view characters = kWhiteSpace);

// Every field, the empty ones too; an empty text has none.
std::vector<std::string_view> Split(std::string_view text, char separator);

// The lines without their LF or CR LF. A final line break begins no further line.
std::vector<std::string_view> SplitLines(std::string_view text);

std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// printf into a string of any length.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace mw
