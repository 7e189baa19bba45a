// Check scripts and fin files: INI files whose list sections hold "Total" and the entries "1" to "n".
#pragma once

#include <string>
#include <string_view>

namespace mw::mmcheck {

class ScriptFile {
 public:
  // An empty path is a file that holds nothing and takes nothing.
  explicit ScriptFile(std::string path) : path_(std::move(path)) {}

  // Empty when it is missing.
  std::string Value(const std::string& section, const std::string& key) const;
  int Total(const std::string& section) const;
  std::string Entry(const std::string& section, int number) const;

  // The key is deleted first, so that it moves to the end of its section.
  void Write(const char* section, const std::string& key, const std::string& value) const;
  void DeleteSection(const char* section) const;

 private:
  std::string path_;
};

// The comma-separated fields of an entry, which know no quoting and are not trimmed.
class Fields {
 public:
  explicit Fields(std::string entry) : rest_(std::move(entry)) {}

  // Cut to `width`; empty after the last.
  std::string Next(size_t width = std::string::npos);
  const std::string& Rest() const { return rest_; }

 private:
  std::string rest_;
};

// Replaces a leading $WINDOWS or $SYSTEM, unless the result would be longer than `width`.
std::string ExpandPathVariable(const std::string& path, size_t width);

}  // namespace mw::mmcheck
