// Holding a module against what is expected of it.
#pragma once

#include <string>

#include "programs/mwverify/module_sets.h"

namespace verify {

struct Finding {
  std::string actual;  // the version or, for a module without one, the date; empty for a module that is missing
  std::string expected;
  std::string location;
  std::string type;
  std::string description;
  bool passed = false;
};

Finding CheckModule(const ModuleRecord& record);

}  // namespace verify
