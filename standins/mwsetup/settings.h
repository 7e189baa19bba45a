// Writing registry values for the setup's steps, and taking them back without leaving empty keys.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/suite.h"

namespace setup {

using mw::kInstalledKey;
using mw::kSharedComponentsKey;

struct Setting {
  std::string key;
  std::string name;
  std::string text;
  HKEY root = HKEY_LOCAL_MACHINE;
};

bool WriteSettings(const std::vector<Setting>& settings);

// These two also delete the keys above that are then empty, other than Windows' own. What is not there counts as gone.
bool EraseSettings(const std::vector<Setting>& settings);
bool EraseTree(HKEY root, const std::string& key);

// Name `folder` as the place of a companion product, and take that back. Both leave the product alone when it is
// registered in another folder that holds its library.
bool RegisterProduct(const char* product, const char* library, const std::string& folder);
bool UnregisterProduct(const char* product, const char* library, const std::string& folder);

}  // namespace setup
