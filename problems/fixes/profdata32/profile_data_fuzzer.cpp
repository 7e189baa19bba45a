// No data file harms the reader, or yields a name that holds a folder.
#include <cstdlib>

#include "problems/fixes/profdata32/profile_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span file(data, size);
  for (const profdata::Profile& profile : profdata::ReadProfiles(file).value_or(std::vector<profdata::Profile>())) {
    if (profile.name.find_first_of("\\/:") != std::string::npos) std::abort();
    const auto problems = profdata::ReadProblems(file, profile);
    if (problems && problems->size() != profile.problemCount) std::abort();
  }
  return 0;
}
