// No data file harms the reader, or yields a name that holds a folder.
#include <cstdlib>

#include "problems/fixes/profdata32/profile_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input follows a sound magic, and is padded so that short ones can hold a directory entry.
  std::vector<uint8_t> file(std::begin(kPpfMagic), std::end(kPpfMagic));
  file.insert(file.end(), data, data + size);
  file.resize(file.size() + sizeof(PpfDirectoryEntry));
  file.shrink_to_fit();

  for (const profdata::Profile& profile : profdata::ReadProfiles(file).value_or(std::vector<profdata::Profile>())) {
    if (profile.name.find_first_of("\\/:") != std::string::npos) std::abort();
    const auto problems = profdata::ReadProblems(file, profile);
    if (problems && problems->size() != profile.problemCount) std::abort();
  }
  return 0;
}
