// The settings INI file of the HTML writer.
#pragma once

#include <string>
#include <string_view>

namespace mw {

inline constexpr size_t kLongestHtmlSetting = 79;

class HtmlSettings {
 public:
  // Finds the file and the help moniker.
  HtmlSettings();

  // NULL selects the default section.
  void SelectSection(const char* section);

  // A value of the current section, cut to `longest` characters.
  std::string Value(const char* key, const char* fallback = "NONE", size_t longest = kLongestHtmlSetting) const;

  const std::string& HelpMoniker() const { return helpMoniker_; }

 private:
  std::string path_;
  std::string helpMoniker_;
  std::string section_;
};

}  // namespace mw
