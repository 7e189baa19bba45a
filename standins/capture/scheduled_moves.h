// The files that Windows has been asked to replace or delete at its next start, when nobody is watching.
#pragma once

#include <set>
#include <string>

namespace capture {

// The targets of the scheduled moves, and the existing files whose deletion is scheduled.
std::set<std::wstring> ScheduledPaths();

}  // namespace capture
