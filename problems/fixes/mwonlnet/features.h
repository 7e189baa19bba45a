// The service's features and the checks behind them.
#pragma once

#include <windows.h>

#include <array>
#include <string_view>
#include <vector>

#include "interfaces/mwobjmgr.h"

namespace onlnet {

// In the order of registration.
enum class Feature {
  Direct,
  Browsers,
  Provider,
  Dialup,
  DriveMappings,
  Printing,
  Configuration,
  Drivers,
  Security,
  Performance,
  Modem,
};
inline constexpr size_t kFeatureCount = 11;

using Features = std::vector<Feature>;

const char* NameOf(Feature feature);

bool HasModem();

// The features that this machine has, followed by empty slots.
std::array<DlFeature, kFeatureCount> AvailableFeatureSlots();

// False when nothing was examined: a name that no feature has runs nothing, and a check may answer that it did not
// run.
bool RunCheck(std::string_view featureName, HWND window, HGLOBAL* problems, DlActionPkg package);

}  // namespace onlnet
