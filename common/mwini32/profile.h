// The parsed content of a profile file, and its text.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/mwini32/section.h"

namespace mw::ini {

// A change that a caller made to a profile. The changes are kept until they are written back, so that they can be made
// again to the file as another process has left it.
struct Edit {
  enum class Kind {
    Write,         // the key's value replaced, or the key added; without a value, deleted or added as a bare word
    Append,        // one more key of that name, as in a duplicate-key section
    Clear,         // every key of the section deleted
    AddSection,    // the section there, at the end when it was missing
    DeleteValue,   // the first key of that name with that value deleted
    SetValueless,  // the section's valueless mark set to `mark`
  };
  Kind kind;
  std::string section;
  std::string key;
  std::optional<std::string> value;
  bool mark = false;
};

class Profile {
 public:
  // Takes the whole text of a file. Every byte is data, a NUL or an end-of-file mark too, so that a write-back keeps
  // what such a byte is followed by; only end-of-file marks at the very end end the text.
  void Parse(std::string_view text);

  // Makes the change; false when it found nothing to change.
  bool Apply(const Edit& edit);

  // Takes over which sections are in duplicate-key mode, by their names.
  void TakeModesFrom(const Profile& other);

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
