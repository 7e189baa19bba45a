// The reader of the problem-profile data file ("PPLD"). Nothing here depends on Windows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "problems/fixes/profdata32/profile_records.h"

namespace profdata {

struct Problem {
  PpfProblemRecord record;
  std::vector<PpfSolutionRecord> solutions;
};

struct Profile {
  uint32_t version;
  std::string name;  // A bare file name: it holds no folder, drive or control character.
  uint32_t problemsOffset;
  uint32_t problemCount;
};

// The profiles in directory order; nothing when the magic, the directory or a name in it is wrong.
std::optional<std::vector<Profile>> ReadProfiles(std::span<const uint8_t> file);

// A profile's problems in file order; nothing when they reach past the end of the file.
std::optional<std::vector<Problem>> ReadProblems(std::span<const uint8_t> file, const Profile& profile);

}  // namespace profdata
