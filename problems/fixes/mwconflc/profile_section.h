// Reads a whole section of an INI file through the profile cache.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace conflicts {

// Takes a key and its value, both NUL-terminated and free to be changed in place, and answers whether to go on.
using EntryVisitor = std::function<bool(char* key, char* value)>;

// Hands over the keys in file order, also where a key comes twice; a key without a value comes with an empty one.
// Nothing for a file that is missing or cannot be read. A database may hold tens of thousands of entries, and none is
// copied on the way.
void VisitSection(const std::string& file, const std::string& section, const EntryVisitor& visit);

struct ProfileEntry {
  std::string key;
  std::string value;
};

// The whole section at once, for a short one.
std::vector<ProfileEntry> ReadSection(const std::string& file, const std::string& section);

}  // namespace conflicts
