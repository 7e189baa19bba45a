// Splits HTML into tags and text.
#include "standins/halostage/html_tokens.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "support/text.h"

namespace mw::halostage {
namespace {

constexpr size_t kLongestEntity = 8;

struct NamedEntity {
  std::string_view name;
  char character;
};
constexpr NamedEntity kEntities[] = {{"amp", '&'},     {"lt", '<'},      {"gt", '>'},    {"quot", '"'},
                                     {"nbsp", '\xA0'}, {"copy", '\xA9'}, {"reg", '\xAE'}};

// `name` is what stands between "&" and ";".
std::optional<char> EntityCharacter(std::string_view name) {
  if (name.starts_with('#')) {
    unsigned char code = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), code);
    if (error != std::errc() || end != name.data() + name.size() || code == 0) return std::nullopt;
    return static_cast<char>(code);
  }
  const auto* entity = std::ranges::find(kEntities, name, &NamedEntity::name);
  if (entity == std::end(kEntities)) return std::nullopt;
  return entity->character;
}

std::string ReplaceEntities(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    const size_t end = text.front() == '&' ? text.substr(0, kLongestEntity).find(';') : text.npos;
    const auto character = end == text.npos ? std::nullopt : EntityCharacter(text.substr(1, end - 1));
    result += character.value_or(text.front());
    text.remove_prefix(character ? end + 1 : 1);
  }
  return result;
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view html) : rest_(html) {}

  std::vector<HtmlToken> Run() {
    while (!rest_.empty()) {
      if (Skip("<!--")) {
        SkipPast("-->");
      } else if (Skip("<!")) {
        SkipPast(">");
      } else if (Skip("</")) {
        ReadTag(HtmlToken::Kind::EndTag);
      } else if (AtStartTag()) {
        Skip("<");
        ReadTag(HtmlToken::Kind::StartTag);
      } else {
        tokens_.push_back({HtmlToken::Kind::Text, ReplaceEntities(Take(rest_.find('<', 1))), {}});
      }
    }
    return std::move(tokens_);
  }

 private:
  bool AtStartTag() const {
    return rest_.size() > 1 && rest_[0] == '<' && std::isalpha(static_cast<unsigned char>(rest_[1]));
  }

  std::string_view Take(size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  bool Skip(std::string_view text) { return rest_.starts_with(text) && !Take(text.size()).empty(); }

  void SkipPast(std::string_view text) {
    Take(rest_.find(text));
    Skip(text);
  }

  void SkipBlanks() { rest_ = TrimLeft(rest_); }

  void ReadTag(HtmlToken::Kind kind) {
    HtmlToken tag = {kind, ToLower(Take(rest_.find_first_of(" \t\r\n/>"))), {}};
    for (SkipBlanks(); !rest_.empty(); SkipBlanks()) {
      if (Skip(">")) {
        tokens_.push_back(std::move(tag));
        return;
      }
      const std::string name = ToLower(Take(rest_.find_first_of(" \t\r\n=>")));
      SkipBlanks();
      tag.attributes.emplace(name, Skip("=") ? ReadValue() : "");
    }
  }

  std::string ReadValue() {
    SkipBlanks();
    for (const std::string_view quote : {"\"", "'"}) {
      if (!Skip(quote)) continue;
      const std::string_view value = Take(rest_.find(quote));
      Skip(quote);
      return ReplaceEntities(value);
    }
    return ReplaceEntities(Take(rest_.find_first_of(" \t\r\n>")));
  }

  std::string_view rest_;
  std::vector<HtmlToken> tokens_;
};

}  // namespace

std::string HtmlToken::Attribute(const std::string& name) const {
  const auto found = attributes.find(name);
  return found == attributes.end() ? "" : found->second;
}

std::vector<HtmlToken> TokenizeHtml(std::string_view html) { return Tokenizer(html).Run(); }

}  // namespace mw::halostage
