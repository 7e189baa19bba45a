#include "support/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mw {
namespace {

unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

bool CopyText(char* buffer, size_t size, std::string_view text) {
  if (!buffer || size == 0) return false;
  const size_t length = std::min(text.size(), size - 1);
  if (length > 0) std::memmove(buffer, text.data(), length);
  buffer[length] = '\0';
  return length == text.size();
}

std::string_view FieldText(const char* field, size_t size) { return {field, std::find(field, field + size, '\0')}; }

char* DuplicateText(std::string_view text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  CopyText(copy, text.size() + 1, text);
  return copy;
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Lower);
  return result;
}

std::string ToUpper(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Upper);
  return result;
}

int CompareNoCase(std::string_view left, std::string_view right) {
  const size_t common = std::min(left.size(), right.size());
  for (size_t i = 0; i < common; ++i) {
    if (const int difference = Lower(left[i]) - Lower(right[i])) return difference;
  }
  return (left.size() > common) - (right.size() > common);
}

bool EqualNoCase(std::string_view left, std::string_view right) {
  return left.size() == right.size() && CompareNoCase(left, right) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return EqualNoCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && EqualNoCase(text.substr(text.size() - end.size()), end);
}

size_t FindNoCase(std::string_view text, std::string_view part, size_t from) {
  for (size_t at = from; at <= text.size() && part.size() <= text.size() - at; ++at) {
    if (StartsWithNoCase(text.substr(at), part)) return at;
  }
  return std::string_view::npos;
}

std::string_view TrimLeft(std::string_view text, std::string_view characters) {
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimRight(std::string_view text, std::string_view characters) {
  const size_t last = text.find_last_not_of(characters);
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
  return TrimLeft(TrimRight(text, characters), characters);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  if (text.empty()) return fields;
  for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    fields.push_back(text.substr(0, end));
  }
  fields.push_back(text);
  return fields;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  auto lines = Split(text, '\n');
  if (text.ends_with('\n')) lines.pop_back();
  for (auto& line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  return lines;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string result;
  for (const auto& part : parts) {
    if (&part != &parts.front()) result += separator;
    result += part;
  }
  return result;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::string Format(const char* format, ...) {
  // The runtime of our systems does not say how much room a text needs, only that it did not fit.
  constexpr size_t kLongestText = size_t{1} << 26;
  for (size_t room = 256; room <= kLongestText; room *= 4) {
    std::string text(room, '\0');
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text.data(), room, format, arguments);
    va_end(arguments);
    if (length >= 0 && static_cast<size_t>(length) < room) {
      text.resize(length);
      return text;
    }
  }
  return {};
}

}  // namespace mw
