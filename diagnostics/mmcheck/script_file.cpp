#include "diagnostics/mmcheck/script_file.h"

#include <cstdlib>

#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::mmcheck {

std::string ScriptFile::Value(const std::string& section, const std::string& key) const {
  return path_.empty() || key.empty() ? "" : ReadIniString(path_, section, key);
}

int ScriptFile::Total(const std::string& section) const { return std::atoi(Value(section, "Total").c_str()); }

std::string ScriptFile::Entry(const std::string& section, int number) const {
  return Value(section, std::to_string(number));
}

void ScriptFile::Write(const char* section, const std::string& key, const std::string& value) const {
  if (path_.empty()) return;
  WritePrivateProfileStringA(section, key.c_str(), nullptr, path_.c_str());
  WritePrivateProfileStringA(section, key.c_str(), value.c_str(), path_.c_str());
}

void ScriptFile::DeleteSection(const char* section) const {
  if (!path_.empty()) WritePrivateProfileStringA(section, nullptr, nullptr, path_.c_str());
}

std::string ExpandPathVariable(const std::string& path, size_t width) {
  return ExpandPathVariable(path, width, WindowsFolder());
}

}  // namespace mw::mmcheck
