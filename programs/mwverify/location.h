// Finding a module by its name, through a registry value, or through its COM class.
#pragma once

#include <string>

#include "programs/mwverify/module_sets.h"

namespace verify {

struct Location {
  std::string path;  // spelled as on the disk
  bool isWhole;      // otherwise the module is missing, and `path` is at most a folder on the way to it
};

Location Locate(const ModuleRecord& record);

}  // namespace verify
