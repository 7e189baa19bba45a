// Reads a whole section of an INI file through the profile cache.
#pragma once

#include <string>
#include <vector>

namespace conflicts {

struct ProfileEntry {
  std::string key;
  std::string value;
};

// In file order, also where a key comes twice. None for a file that is missing or cannot be read.
std::vector<ProfileEntry> ReadSection(const std::string& file, const std::string& section);

}  // namespace conflicts
