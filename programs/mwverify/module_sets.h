// What the INI file beside the program expects of an installation. docs/formats.md describes the file.
#pragma once

#include <string>
#include <vector>

namespace verify {

struct ModuleSet {
  std::string section;
  std::string description;
};

struct ModuleRecord {
  std::string name;  // may have a path
  std::string version;
  std::string classId;
  std::string dateTime;      // counts for a module without a version resource
  std::string registryPath;  // of a value that holds the module's folder
  bool failsWhenLater;
  bool registryHasFullPath;
};

// Both read the file anew, and give nothing for what is missing.
std::vector<ModuleSet> ReadModuleSets();
std::vector<ModuleRecord> ReadModules(const ModuleSet& set);

}  // namespace verify
