// The checks of a check-up, and the update product that fixes conflicts. One that is installed elsewhere is left alone.
#include <algorithm>

#include "interfaces/mwprbmgr.h"
#include "interfaces/tpdll.h"
#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"

namespace setup {
namespace {

struct Check {
  const char* name;
  const char* library;
  const char* entry;
  MwProblemSeverityLevel level;
};

constexpr Check kChecks[] = {
    {"Conflicts", "mwconflc", "GetConflictFromIni", kLevelCritical},
    {"Printer Drivers", "mwsyschk", "CheckPrinterDrivers", kLevelPotential},
    {"System Startup Files", "mwsyschk", "CheckDeviceLines", kLevelPotential},
};

bool Register(const Check& check) { return RegisterProblemCheck(check.name, check.library, check.entry, check.level); }

bool Install(const std::string& folder) {
  return std::ranges::all_of(kChecks, Register) && RegisterProduct(kTuneportValue, "tpdll.dll", folder);
}

bool Remove(const std::string& folder) {
  return std::ranges::all_of(kChecks, UnregisterProblemCheck, &Check::name) &&
         UnregisterProduct(kTuneportValue, "tpdll.dll", folder);
}

}  // namespace

const Step kChecksStep{"the problem checks", Install, Remove};

}  // namespace setup
