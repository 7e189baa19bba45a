#include "support/command_line.h"

#include <windows.h>

#include "support/text.h"

namespace mw {
namespace {

// Takes the first word off a line that begins with one.
std::string TakeWord(std::string_view& line) {
  std::string word;
  for (bool quoted = false; !line.empty(); line.remove_prefix(1)) {
    const char c = line.front();
    if (!quoted && (c == ' ' || c == '\t')) break;
    if (c == '"') {
      quoted = !quoted;
    } else {
      word += c;
    }
  }
  line = TrimLeft(line);
  return word;
}

}  // namespace

std::string QuoteIfNeeded(std::string_view path) {
  if (path.find(' ') == std::string_view::npos || path.starts_with('"')) return std::string(path);
  return std::string("\"").append(path).append("\"");
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  for (line = TrimLeft(line); !line.empty();) words.push_back(TakeWord(line));
  return words;
}

std::string_view ArgumentsOf(std::string_view line) {
  line = TrimLeft(line);
  TakeWord(line);
  return line;
}

std::vector<std::string> OwnArguments() { return SplitCommandLine(ArgumentsOf(GetCommandLineA())); }

}  // namespace mw
