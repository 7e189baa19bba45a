// The exports that work on a file.
#include <algorithm>
#include <cstdlib>

#include "interfaces/mwcore32.h"
#include "problems/fixes/profdata32/data_file.h"
#include "problems/fixes/profdata32/ini_export.h"
#include "problems/fixes/profdata32/profdata32.h"
#include "problems/fixes/profdata32/vocabulary.h"
#include "support/handle.h"
#include "support/path.h"
#include "support/system.h"

using namespace profdata;

namespace {

std::optional<Problem> FindProblem(const char* dataFile, const char* profileName, DWORD problemId) {
  return mw::Guarded(std::nullopt, [&]() -> std::optional<Problem> {
    const auto file = DataFile::Open(dataFile);
    const Profile* profile = file ? file->FindProfile(profileName) : nullptr;
    if (!profile) return std::nullopt;
    for (const Problem& problem : file->ProblemsOf(*profile).value_or(std::vector<Problem>())) {
      if (problem.record.id == problemId) return problem;
    }
    return std::nullopt;
  });
}

bool HasDot(const Profile& profile) { return profile.name.find('.') != std::string::npos; }

bool Export(const DataFile& file, const Profile& profile) {
  const std::string name = profile.name.substr(0, profile.name.find('.')) + ".ppf";
  char folder[MAX_PATH];
  if (!HasDot(profile) || !mw::StaysInside(name) || !GetModuleFolder(mw::ThisModule(), folder, sizeof folder)) {
    return false;
  }
  const auto problems = file.ProblemsOf(profile);
  return problems && WriteProfile(folder + name, profile, *problems);
}

}  // namespace

PpfProblemInfo* WINAPI ppfGetProblemProfileInfo(const char* dataFile, const char* profile, DWORD problemId) {
  const auto problem = FindProblem(dataFile, profile, problemId);
  if (!problem) return nullptr;
  const size_t count = problem->solutions.size();
  mw::Malloced<PpfProblemInfo> info(static_cast<PpfProblemInfo*>(std::malloc(sizeof(PpfProblemInfo))));
  mw::Malloced<PpfSolutionRecord> solutions(
      static_cast<PpfSolutionRecord*>(std::malloc(count * sizeof(PpfSolutionRecord))));
  if (!info || (count > 0 && !solutions)) return nullptr;
  std::ranges::copy(problem->solutions, solutions.get());
  *info = {problem->record, solutions.release()};
  return info.release();
}

void WINAPI ppfReleaseProblemProfileInfo(PpfProblemInfo* info) {
  if (info) std::free(info->solutions);
  std::free(info);
}

int WINAPI ppfGetProblemSolutionInfo(const char* dataFile, const char* profile, DWORD problemId, WORD solutionId,
                                     PpfSolutionRecord* solution) {
  const auto problem = solution ? FindProblem(dataFile, profile, problemId) : std::nullopt;
  if (!problem) return 0;
  for (const PpfSolutionRecord& candidate : problem->solutions) {
    if (candidate.id == solutionId) {
      *solution = candidate;
      return 1;
    }
  }
  return 0;
}

int WINAPI ppfIsAutoFixPossible(const char* dataFile, const char* profile, DWORD problemId, WORD solutionId) {
  PpfSolutionRecord solution = {};
  return ppfGetProblemSolutionInfo(dataFile, profile, problemId, solutionId, &solution) &&
         solution.fixStyle == kAutoFixStyle;
}

int WINAPI ppfWritePpfFile(const char* dataFile, const char* profile, int all) {
  return mw::Guarded(false, [&] {
    const auto file = DataFile::Open(dataFile);
    if (!file) return false;
    if (all == 1) {
      return std::ranges::all_of(file->Profiles(),
                                 [&](const Profile& each) { return !HasDot(each) || Export(*file, each); });
    }
    const Profile* wanted = file->FindProfile(profile);
    return wanted && Export(*file, *wanted);
  });
}

int WINAPI ppfCreateDefaultDataFile(const char* iniFile) {
  return mw::Guarded(false, [&] { return iniFile && WriteDefaultSettings(iniFile); });
}
