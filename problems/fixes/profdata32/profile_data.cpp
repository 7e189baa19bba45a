// Reads the problem-profile data file, trusting none of its offsets, counts and names.
#include "problems/fixes/profdata32/profile_data.h"

#include <algorithm>
#include <cstring>

namespace profdata {
namespace {

// Takes records one after the other from an offset that may lie outside the file.
class RecordReader {
 public:
  RecordReader(std::span<const uint8_t> file, size_t offset) : rest_(file.subspan(std::min(offset, file.size()))) {}

  template <typename Record>
  bool Read(Record& record) {
    if (rest_.size() < sizeof record) return false;
    std::memcpy(&record, rest_.data(), sizeof record);
    rest_ = rest_.subspan(sizeof record);
    return true;
  }

 private:
  std::span<const uint8_t> rest_;
};

bool LeavesFileName(unsigned char character) {
  return character < ' ' || character == '\\' || character == '/' || character == ':';
}

std::optional<Profile> ToProfile(const PpfDirectoryEntry& entry) {
  const std::string name(entry.name, std::ranges::find(entry.name, '\0'));
  const bool terminated = name.size() < sizeof entry.name;
  if (!terminated || std::ranges::any_of(name, LeavesFileName)) return std::nullopt;
  return Profile{entry.version, name, entry.problemsOffset, entry.problemCount};
}

std::optional<Problem> ReadProblem(RecordReader& reader) {
  Problem problem{};
  if (!reader.Read(problem.record)) return std::nullopt;
  while (problem.solutions.size() < problem.record.solutionCount) {
    if (!reader.Read(problem.solutions.emplace_back())) return std::nullopt;
  }
  return problem;
}

}  // namespace

std::optional<std::vector<Profile>> ReadProfiles(std::span<const uint8_t> file) {
  PpfFileHeader header{};
  if (!RecordReader(file, 0).Read(header) || !std::ranges::equal(header.magic, kPpfMagic) ||
      header.directoryOffset > file.size() || header.directorySize % sizeof(PpfDirectoryEntry) != 0) {
    return std::nullopt;
  }
  RecordReader reader(file, header.directoryOffset);
  std::vector<Profile> profiles;
  while (profiles.size() < header.directorySize / sizeof(PpfDirectoryEntry)) {
    PpfDirectoryEntry entry{};
    auto profile = reader.Read(entry) ? ToProfile(entry) : std::nullopt;
    if (!profile) return std::nullopt;
    profiles.push_back(std::move(*profile));
  }
  return profiles;
}

std::optional<std::vector<Problem>> ReadProblems(std::span<const uint8_t> file, const Profile& profile) {
  RecordReader reader(file, profile.problemsOffset);
  std::vector<Problem> problems;
  while (problems.size() < profile.problemCount) {
    auto problem = ReadProblem(reader);
    if (!problem) return std::nullopt;
    problems.push_back(std::move(*problem));
  }
  return problems;
}

}  // namespace profdata
