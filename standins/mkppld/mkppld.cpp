// Writes a problem-profile data file: mkppld SOURCE TARGET
//
// The source has one record a line, with codes as numbers. Each record belongs to the one before it:
//
//   profile NAME VERSION
//   problem ID MAJOR MINOR SEVERITY SHOW DISPLAY SYSTEM
//   solution ID TYPE ACTION AFTER UNDO STYLE SCOPE
//
// The file is laid out byte by byte as the format gives it, little-endian: a 20-byte header ("PPLD", the directory's
// offset at 8 and its size at 12), a 276-byte directory entry a profile (version, a 256-byte name, the offset of its
// records at 260 and their number at 268), then each profile's 18-byte problem records, each followed by its 14-byte
// solution records.
#include <array>
#include <cstdint>
#include <cstdio>

#include "standins/converter.h"
#include "support/text.h"

namespace {

constexpr size_t kHeaderSize = 20;
constexpr size_t kEntrySize = 276;
constexpr size_t kNameSize = 256;
constexpr size_t kSolutionFields = 7;

struct Problem {
  uint32_t id = 0;
  std::array<uint16_t, 6> codes{};  // major, minor, severity, show, display, system
  std::vector<std::array<uint16_t, kSolutionFields>> solutions;
};

struct Profile {
  std::string name;
  uint32_t version = 0;
  std::vector<Problem> problems;
};

void Put16(std::string& bytes, uint32_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

bool AddLine(const std::string& line, std::vector<Profile>& profiles) {
  char name[kNameSize] = "";
  unsigned version = 0;
  if (std::sscanf(line.c_str(), " profile %255s %u", name, &version) == 2) {
    profiles.push_back({name, version});
    return true;
  }
  if (profiles.empty()) return false;
  auto& problems = profiles.back().problems;

  unsigned id = 0;
  std::array<unsigned, kSolutionFields> v{};
  if (std::sscanf(line.c_str(), " problem %u %u %u %u %u %u %u", &id, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 7) {
    Problem problem{id};
    for (size_t i = 0; i < problem.codes.size(); ++i) {
      if (v[i] > UINT16_MAX) return false;
      problem.codes[i] = static_cast<uint16_t>(v[i]);
    }
    problems.push_back(problem);
    return true;
  }
  if (std::sscanf(line.c_str(), " solution %u %u %u %u %u %u %u", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]) !=
      7) {
    return false;
  }
  if (problems.empty() || problems.back().solutions.size() == UINT16_MAX) return false;
  std::array<uint16_t, kSolutionFields> solution{};
  for (size_t i = 0; i < solution.size(); ++i) {
    if (v[i] > UINT16_MAX) return false;
    solution[i] = static_cast<uint16_t>(v[i]);
  }
  problems.back().solutions.push_back(solution);
  return true;
}

std::string Assemble(const std::vector<Profile>& profiles) {
  std::string head = "PPLD";
  Put32(head, 0);
  Put32(head, kHeaderSize);
  Put32(head, static_cast<uint32_t>(profiles.size() * kEntrySize));
  Put32(head, 0);

  std::string records;
  const size_t recordsStart = kHeaderSize + profiles.size() * kEntrySize;
  for (const Profile& profile : profiles) {
    Put32(head, profile.version);
    std::string name = profile.name;
    name.resize(kNameSize, '\0');
    head += name;
    Put32(head, static_cast<uint32_t>(recordsStart + records.size()));
    Put32(head, 0);
    Put32(head, static_cast<uint32_t>(profile.problems.size()));
    Put32(head, 0);
    for (const Problem& problem : profile.problems) {
      Put32(records, problem.id);
      for (const uint16_t code : problem.codes) Put16(records, code);
      Put16(records, static_cast<uint32_t>(problem.solutions.size()));
      for (const auto& solution : problem.solutions) {
        for (const uint16_t field : solution) Put16(records, field);
      }
    }
  }
  return head + records;
}

std::optional<std::string> MakeDataFile(std::string_view source) {
  std::vector<Profile> profiles;
  for (const std::string_view line : mw::SplitLines(source)) {
    if (!mw::Trim(line).empty() && !AddLine(std::string(line), profiles)) return std::nullopt;
  }
  return Assemble(profiles);
}

}  // namespace

int main() { return RunConverter("mkppld", MakeDataFile); }
