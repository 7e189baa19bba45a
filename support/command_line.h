// Reading and writing command lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mw {

// In quotes when it holds a blank and is not yet quoted: how a program's path goes into a command line.
std::string QuoteIfNeeded(std::string_view path);

// The words of a command line. Quotes keep blanks together and are dropped, also inside a word: /zip="a b" gives
// /zip=a b. A backslash is an ordinary character.
std::vector<std::string> SplitCommandLine(std::string_view line);

// What follows the program's name, as it was typed.
std::string_view ArgumentsOf(std::string_view line);

// The words that follow this program's name.
std::vector<std::string> OwnArguments();

}  // namespace mw
