// Splits HTML into tags and text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mw::halostage {

struct HtmlToken {
  enum class Kind { Text, StartTag, EndTag };

  // The value of the attribute with this lower-case name; empty when the tag has none.
  std::string Attribute(const std::string& name) const;

  Kind kind = Kind::Text;
  // A tag's name in lower case, or the text with its entities replaced.
  std::string text;
  std::map<std::string, std::string> attributes;
};

// Accepts any input. Comments, declarations and a tag that never ends are dropped.
std::vector<HtmlToken> TokenizeHtml(std::string_view html);

}  // namespace mw::halostage
