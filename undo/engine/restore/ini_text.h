// An INI file as lines of text, for looking entries up and editing them while every other byte stays as it is.
//
// The profile functions will not do: they see only the first "device" line, and go through the whole file for each key.
#pragma once

#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace undo {

/// Which entry is meant. The "device" lines of [386Enh] are told apart by `value`, which is not read for others.
struct IniEntryName {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

class IniText {
 public:
  explicit IniText(std::string_view text);
  IniText(const IniText&) = delete;
  IniText(IniText&&) = default;

  /// A file that is not there is empty. Nothing when it cannot be read or is not ANSI text.
  static std::optional<IniText> Load(const std::string& path);
  /// Replaces the file, a read-only one too, or leaves it whole.
  bool Save(const std::string& path) const;

  bool HasSection(std::string_view name) const;
  void AddSection(std::string_view name);
  /// False when it still has entries.
  bool RemoveSection(std::string_view name);

  /// Without the quotes around it, as the profile functions give it.
  std::optional<std::string> Value(const IniEntryName& name) const;
  /// Adds the entry and its section when they are missing.
  void SetValue(const IniEntryName& name, std::string_view value);
  void RemoveEntry(const IniEntryName& name);

 private:
  // A line keeps its line break. A removed line is emptied, so that positions stay valid.
  using Line = std::list<std::string>::iterator;

  struct Section {
    std::vector<Line> headings;
    Line last;  // new entries follow this line
    std::multimap<std::string, Line> entries;
  };

  Section& AddHeading(std::string_view name, Line line);
  Line InsertBefore(Line place, const std::string& text);
  std::optional<Line> Find(const IniEntryName& name) const;

  std::list<std::string> lines_;
  std::map<std::string, Section> sections_;
};

}  // namespace undo
