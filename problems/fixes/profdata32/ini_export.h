// The INI files that profdata32 writes. Each function answers whether every key was written.
#pragma once

#include <string>
#include <vector>

#include "problems/fixes/profdata32/profile_data.h"

namespace profdata {

// Replaces the file as a whole; after a failure it is as it was.
bool WriteProfile(const std::string& path, const Profile& profile, const std::vector<Problem>& problems);

bool WriteDefaultSettings(const std::string& path);

}  // namespace profdata
