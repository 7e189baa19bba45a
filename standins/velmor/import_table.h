// Reading which libraries a 32-bit program imports.
#pragma once

#include <string>
#include <vector>

namespace velmor {

// The names as the program gives them; none for a file that is unreadable or not a sound 32-bit program.
std::vector<std::string> ImportedLibraries(const std::string& path);

}  // namespace velmor
