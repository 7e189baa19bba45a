#include "integration/mwwdde32/command.h"

#include <algorithm>

#include "support/text.h"

namespace mw::progman {

Command& Command::Field(std::string_view text) {
  const auto quotes = std::ranges::count(text, '"');
  const bool isQuoted = quotes == 2 && text.starts_with('"') && text.ends_with('"');
  if (!isQuoted && text.find_first_of(",[]()") != std::string_view::npos) return Quoted(text);
  sound_ = sound_ && quotes % 2 == 0;  // an open quote would swallow the fields behind it
  fields_.emplace_back(text);
  return *this;
}

Command& Command::Quoted(std::string_view text) {
  sound_ = sound_ && text.find('"') == std::string_view::npos;
  fields_.push_back('"' + std::string(text) + '"');
  return *this;
}

Command& Command::Number(int number) { return Field(std::to_string(number)); }

std::optional<std::string> Command::Text() const {
  std::string text = Format("[%s(%s)]", verb_, Join(fields_, ",").c_str());
  if (!sound_ || text.size() > longest_) return std::nullopt;
  return text;
}

}  // namespace mw::progman
