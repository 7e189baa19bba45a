// Which features a check-up, the corporate profile and a command line ask for.
#pragma once

#include <set>
#include <string_view>

#include "problems/fixes/mwonlnet/features.h"

namespace onlnet {

Features CheckUpFeatures(std::string_view category);
Features CorporateFeatures(std::string_view category);

// Gathers the features of command lines until they are taken.
class CommandSelection {
 public:
  enum class Request { Unknown, Select, Check };

  Request Read(const char* commandLine);

  // In the order in which they run.
  Features Take();

 private:
  std::set<Feature> selected_;
};

}  // namespace onlnet
