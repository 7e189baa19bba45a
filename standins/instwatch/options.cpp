// The value of /launch is a command line of its own, so quotes nest here, which the usual rules do not allow.
#include "standins/instwatch/options.h"

#include <charconv>

#include "support/text.h"

namespace instwatch {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kSeparators = " \t,";

constexpr struct {
  const char* name;
  bool Options::*flag;
} kFlags[] = {
    {"/continue", &Options::appends},
    {"/automonitor", &Options::asksNothing},
    {"/monitorchildren", &Options::watchesChildren},
    {"/inientries", &Options::recordsIniEntries},
    {"/showprogress", &Options::showsProgress},
    {"/showicon", &Options::showsIcon},
    {"/settings", &Options::showsSettings},
};

constexpr struct {
  const char* name;
  std::string Options::*text;
} kTexts[] = {
    {"/launch", &Options::command},
    {"/zip", &Options::archive},
    {"/description", &Options::description},
};

struct Switch {
  std::string name;
  std::string value;
};

// The first quote that is not half of an inner pair and is followed by another switch or the end.
size_t FindClosingQuote(std::string_view text) {
  bool isInner = false;
  for (size_t quote = text.find('"', 1); quote != kNone; quote = text.find('"', quote + 1)) {
    const std::string_view rest = mw::TrimLeft(text.substr(quote + 1), kSeparators);
    const bool isSeparated = rest.size() < text.size() - quote - 1;
    if (!isInner && (rest.empty() || (isSeparated && (rest.starts_with('/') || rest.starts_with("\"/"))))) return quote;
    isInner = !isInner;
  }
  return kNone;
}

// Reads a word the way a shell or a C program writes an argument: quoted as a whole, with \" for a quote.
std::string TakeEscapedWord(std::string_view& line) {
  std::string word;
  size_t backslashes = 0;
  for (bool isQuoted = false; !line.empty() && (isQuoted || line.front() != ' '); line.remove_prefix(1)) {
    const char character = line.front();
    if (character == '"') word.resize(word.size() - (backslashes + 1) / 2);
    if (character == '"' && backslashes % 2 == 0) {
      isQuoted = !isQuoted;
    } else {
      word += character;
    }
    backslashes = character == '\\' ? backslashes + 1 : 0;
  }
  return word;
}

// The quotes at the ends of `"a b.exe" "c"` are not a pair.
std::string WithoutEnclosingQuotes(std::string value) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return value;
  const size_t second = value.find('"', 1);
  const bool isEnclosed = second == value.size() - 1 || std::string_view("\" =").find(value[second - 1]) != kNone;
  return isEnclosed ? value.substr(1, value.size() - 2) : value;
}

std::optional<Switch> TakeSwitch(std::string_view& line) {
  const std::string_view name = line.substr(0, line.find_first_of("= \t"));
  const std::string_view rest = line.substr(name.size());
  if (line.starts_with('"') || rest.starts_with("=\\\"")) {
    const std::string word = TakeEscapedWord(line);
    const size_t equals = word.find('=');
    return Switch{word.substr(0, equals), equals == kNone ? "" : WithoutEnclosingQuotes(word.substr(equals + 1))};
  }

  line = rest.substr(rest.starts_with('=') ? 1 : 0);
  if (!line.starts_with('"')) {
    const std::string_view value = line.substr(0, line.find_first_of(" \t"));
    line.remove_prefix(value.size());
    return Switch{std::string(name), std::string(value)};
  }
  const size_t closing = FindClosingQuote(line);
  if (closing == kNone) return std::nullopt;
  const std::string_view value = line.substr(1, closing - 1);
  line.remove_prefix(closing + 1);
  return Switch{std::string(name), std::string(value)};
}

bool Apply(const Switch& given, Options& options) {
  for (const auto& [name, flag] : kFlags) {
    if (mw::EqualNoCase(given.name, name)) {
      options.*flag = true;
      return given.value.empty();
    }
  }
  for (const auto& [name, text] : kTexts) {
    if (mw::EqualNoCase(given.name, name)) {
      options.*text = given.value;
      return true;
    }
  }
  if (mw::EqualNoCase(given.name, "/pid")) {
    const char* end = given.value.data() + given.value.size();
    return std::from_chars(given.value.data(), end, options.processId).ptr == end && options.processId != 0;
  }
  return mw::EqualNoCase(given.name, "/regkey");
}

}  // namespace

std::optional<Options> ParseOptions(std::string_view arguments) {
  Options options;
  while (!(arguments = mw::TrimLeft(arguments, kSeparators)).empty()) {
    const auto given = TakeSwitch(arguments);
    if (!given || !Apply(*given, options)) return std::nullopt;
  }
  const bool namesProgram = !options.command.empty() || options.processId != 0;
  if (!options.showsSettings && (!namesProgram || (options.appends && options.archive.empty()))) return std::nullopt;
  return options;
}

}  // namespace instwatch
