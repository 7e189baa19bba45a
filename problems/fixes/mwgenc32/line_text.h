// What the line editor knows about text: lines, comments, and the tokens that follow a key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mwgenc {

// The lines that are not empty, without their line ends and without the end-of-file mark that DOS editors leave.
std::vector<std::string> SplitLines(std::string_view text);

// True when the first word is REM, in any case. A batch file's "@" may stand before it.
bool IsComment(std::string_view line);

// Where `wanted` first occurs. A null or empty text occurs nowhere.
std::optional<size_t> PositionOf(const char* text, const char* wanted, bool ignoreCase);
inline std::optional<size_t> PositionOf(const std::string& text, const char* wanted, bool ignoreCase) {
  return PositionOf(text.c_str(), wanted, ignoreCase);
}

// A line taken apart into everything up to its key character and the fields of the value after it.
// A token is a field that is not empty.
class KeyedLine {
 public:
  // Nothing when the key, or the key character after it, is missing. Without a key the whole line is the value.
  static std::optional<KeyedLine> Split(const std::string& line, const char* key, char keyCharacter, char separator,
                                        bool ignoreCase);

  bool HasValue() const { return !fields_.empty(); }

  // The tokens in order, to be read or changed in place.
  std::vector<std::string*> Tokens();
  // Counted from 1; null when there is no such token.
  std::string* Token(int index);

  // The line again, with a separator after every field.
  std::string Join() const;

 private:
  KeyedLine(std::string_view prefix, std::string_view value, char separator);

  std::string prefix_;
  std::vector<std::string> fields_;
  char separator_;
};

}  // namespace mwgenc
