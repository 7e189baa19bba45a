// Writes a problem-profile data file: mkppld SOURCE TARGET
//
// The source has one record a line, with codes as numbers. Each record belongs to the one before it:
//
//   profile NAME VERSION
//   problem ID MAJOR MINOR SEVERITY SHOW DISPLAY SYSTEM
//   solution ID TYPE ACTION AFTER UNDO STYLE SCOPE
#include <algorithm>
#include <cstdio>

#include "problems/fixes/profdata32/profile_data.h"
#include "standins/converter.h"
#include "support/text.h"

namespace {

struct ProfileSource {
  PpfDirectoryEntry entry;
  std::vector<profdata::Problem> problems;
};

bool AddLine(const std::string& line, std::vector<ProfileSource>& profiles) {
  PpfDirectoryEntry entry = {};
  if (std::sscanf(line.c_str(), " profile %255s %u", entry.name, &entry.version) == 2) {
    profiles.push_back({entry});
    return true;
  }
  if (profiles.empty()) return false;
  auto& problems = profiles.back().problems;

  constexpr int kFields = 7;
  PpfProblemRecord problem = {};
  if (std::sscanf(line.c_str(), " problem %u %hu %hu %hu %hu %hu %hu", &problem.id, &problem.majorType,
                  &problem.minorType, &problem.severity, &problem.showType, &problem.display,
                  &problem.operatingSystem) == kFields) {
    problems.push_back({problem});
    return true;
  }
  PpfSolutionRecord solution = {};
  if (std::sscanf(line.c_str(), " solution %hu %hu %hu %hu %hu %hu %hu", &solution.id, &solution.fixType,
                  &solution.fixAction, &solution.afterFixAction, &solution.undo, &solution.fixStyle,
                  &solution.fixScope) != kFields) {
    return false;
  }
  if (problems.empty() || problems.back().record.solutionCount == UINT16_MAX) return false;
  problems.back().solutions.push_back(solution);
  ++problems.back().record.solutionCount;
  return true;
}

template <typename Record>
void Append(std::string& bytes, const Record& record) {
  bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
}

// The header, the directory, and then each profile's records.
std::string Assemble(const std::vector<ProfileSource>& profiles) {
  PpfFileHeader header = {.directoryOffset = sizeof header,
                          .directorySize = profiles.size() * sizeof(PpfDirectoryEntry)};
  std::ranges::copy(kPpfMagic, header.magic);
  std::string head;
  std::string records;
  Append(head, header);
  for (auto [entry, problems] : profiles) {
    entry.problemsOffset = header.directoryOffset + header.directorySize + records.size();
    entry.problemCount = problems.size();
    Append(head, entry);
    for (const profdata::Problem& problem : problems) {
      Append(records, problem.record);
      for (const PpfSolutionRecord& solution : problem.solutions) Append(records, solution);
    }
  }
  return head + records;
}

std::optional<std::string> MakeDataFile(std::string_view source) {
  std::vector<ProfileSource> profiles;
  for (const std::string_view line : mw::SplitLines(source)) {
    if (!mw::Trim(line).empty() && !AddLine(std::string(line), profiles)) return std::nullopt;
  }
  return Assemble(profiles);
}

}  // namespace

int main() { return RunConverter("mkppld", MakeDataFile); }
