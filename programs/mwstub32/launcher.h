// Finding the suite's launcher from a folder that has nothing to do with the suite.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace stub {

// The programs of all processes, as the system names them; none on NT 4, which has no snapshots.
std::vector<std::string> RunningPrograms();

// The launcher beside the first of `running` that belongs to the suite, or else the one that the registry leads to.
std::optional<std::string> FindLauncher(const std::vector<std::string>& running);

}  // namespace stub
