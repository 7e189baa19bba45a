// The parsed content of a profile file, and its text.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/mwini32/section.h"

namespace mw::ini {

class Profile {
 public:
  // Takes the whole text of a file. Every byte is data, a NUL or an end-of-file mark too, so that a write-back keeps
  // what such a byte is followed by; only end-of-file marks at the very end end the text.
  void Parse(std::string_view text);

  // The first section of that name.
  CachedSection* Find(std::string_view name);
  CachedSection& FindOrAdd(std::string_view name);

  // Each name is followed by a NUL.
  std::string SectionNames() const;
  static std::string KeyNames(const CachedSection& section);

  enum class Style {
    File,  // as it is written back
    Dump,  // every line as name=value
  };
  std::string Text(Style style) const;

 private:
  // A line without its line break, with tabs turned into blanks and trimmed.
  void ParseLine(std::string_view line);
  CachedSection& Add(std::string_view name);

  std::deque<CachedSection> sections_;
  std::unordered_map<std::string, CachedSection*> index_;  // by the name in lower case
  CachedSection* parsing_ = nullptr;
};

}  // namespace mw::ini
