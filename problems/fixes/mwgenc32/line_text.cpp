// Splits text into lines and a line into its fields.
#include "problems/fixes/mwgenc32/line_text.h"

#include <algorithm>
#include <cstring>

#include "interfaces/mwutil32.h"
#include "support/text.h"

namespace mwgenc {
namespace {

constexpr char kEndOfFileMark = '\x1A';

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  // Kept as a line, the mark would hide everything that is appended after it.
  text = mw::TrimRight(text, std::string{kEndOfFileMark, '\r', '\n'});
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    if (end > start) lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool IsComment(std::string_view line) {
  line = mw::TrimLeft(line, " \t@");
  return mw::EqualNoCase(line.substr(0, line.find_first_of(" \t")), "REM");
}

std::optional<size_t> PositionOf(const char* text, const char* wanted, bool ignoreCase) {
  if (!wanted || !*wanted) return std::nullopt;
  const char* found = ignoreCase ? FindTextIgnoringCase(text, wanted) : std::strstr(text, wanted);
  return found ? std::optional<size_t>(found - text) : std::nullopt;
}

std::optional<KeyedLine> KeyedLine::Split(const std::string& line, const char* key, char keyCharacter, char separator,
                                          bool ignoreCase) {
  if (!key || !*key) return KeyedLine("", line, separator);
  const auto keyStart = PositionOf(line, key, ignoreCase);
  const size_t keyEnd = keyStart ? line.find(keyCharacter, *keyStart) : std::string::npos;
  if (keyEnd == std::string::npos) return std::nullopt;
  return KeyedLine(line.substr(0, keyEnd + 1), line.substr(keyEnd + 1), separator);
}

KeyedLine::KeyedLine(std::string_view prefix, std::string_view value, char separator)
    : prefix_(prefix), separator_(separator) {
  for (const std::string_view field : mw::Split(value, separator)) fields_.emplace_back(field);
  // A separator at the very end closes the last field, so that rewriting a line twice adds no empty one.
  if (value.ends_with(separator)) fields_.pop_back();
}

std::vector<std::string*> KeyedLine::Tokens() {
  std::vector<std::string*> tokens;
  for (std::string& field : fields_) {
    if (!field.empty()) tokens.push_back(&field);
  }
  return tokens;
}

std::string* KeyedLine::Token(int index) {
  const auto tokens = Tokens();
  return index >= 1 && index <= std::ssize(tokens) ? tokens[index - 1] : nullptr;
}

std::string KeyedLine::Join() const {
  std::string line = prefix_;
  for (const std::string& field : fields_) {
    line += field + separator_;
  }
  return line;
}

}  // namespace mwgenc
