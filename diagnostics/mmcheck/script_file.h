// Check scripts and fin files: INI files whose list sections hold "Total" and the entries "1" to "n".
#pragma once

#include <string>
#include <string_view>

#include "diagnostics/mmcheck/script_entries.h"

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

// ExpandPathVariable with the Windows folder of this system.
std::string ExpandPathVariable(const std::string& path, size_t width);

}  // namespace mw::mmcheck
