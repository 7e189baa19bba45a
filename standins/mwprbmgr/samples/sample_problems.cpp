// Plants the sample problems and clears up after them.
#include "standins/mwprbmgr/samples/sample_problems.h"

#include <algorithm>

#include "support/file.h"
#include "support/text.h"

namespace {

constexpr struct {
  int problemId;
  const char* path;
  const char* content;
} kPlantings[] = {
    {SAMPLE_BROKEN_LINES, kSampleConfig, kBrokenConfig},
    {SAMPLE_MISSING_FILE, kSampleWantedList, "NEEDED.TXT\r\n"},
    {SAMPLE_JUNK_FILE, kSampleJunk, "junk"},
    {SAMPLE_STUBBORN, kSampleStubborn, ""},
    {SAMPLE_ADVICE_ONLY, kSampleAdvice, ""},
};

template <class Part>
Part& PartOf(MwProblemMgr& manager, int (MwProblemMgr::*get)(Part**)) {
  Part* part = nullptr;
  REQUIRE((manager.*get)(&part) == 1);
  return *part;
}

}  // namespace

SampleProblems::SampleProblems()
    : SampleProblems(
          {SAMPLE_BROKEN_LINES, SAMPLE_MISSING_FILE, SAMPLE_JUNK_FILE, SAMPLE_STUBBORN, SAMPLE_ADVICE_ONLY}) {}

SampleProblems::SampleProblems(const std::vector<int>& problemIds) {
  REQUIRE(mw::CreateFolders(kSampleFolder));
  for (const auto& [problemId, path, content] : kPlantings) {
    if (std::ranges::count(problemIds, problemId) > 0) mw::test::WriteTestFile(path, content);
  }
  const std::string library = mw::test::FixturePath("sampleprb.dll");
  REQUIRE(RegisterProblemCheck(kCheckName, library.c_str(), "CheckSamples", kLevelCritical));
  CheckUp();
}

SampleProblems::~SampleProblems() {
  UnregisterProblemCheck(kCheckName);
  Problems().ReleaseAll();
  for (MwLogEntry* entry : LogEntries()) Log().RemoveEntry(entry);
  for (MwIgnoreEntry* entry : IgnoreEntries()) IgnoreList().Remove(entry);
  mw::RemoveTree(kSampleFolder);
}

void SampleProblems::PlantMissingFiles(int count) {
  std::string names;
  for (int i = 1; i <= count; ++i) names += mw::Format("FILE%04d.TXT\r\n", i);
  mw::test::WriteTestFile(kSampleWantedList, names);
  CheckUp();
}

void SampleProblems::CheckUp() { REQUIRE(Manager().RunCheckUp(nullptr) == CheckUpResult::Complete); }

MwProblemList& SampleProblems::Problems() const { return PartOf(Manager(), &MwProblemMgr::GetProblemList); }

MwProblemLog& SampleProblems::Log() const { return PartOf(Manager(), &MwProblemMgr::GetProblemLog); }

MwIgnoreList& SampleProblems::IgnoreList() const { return PartOf(Manager(), &MwProblemMgr::GetIgnoreList); }

MwProblem& SampleProblems::Find(int problemId) const {
  MwProblem* problem = Problems().FindById(problemId);
  REQUIRE_MESSAGE(problem, "no problem ", problemId);
  return *problem;
}

std::vector<int> SampleProblems::FoundIds() const {
  std::vector<int> ids;
  for (MwProblem* problem : ItemsOf<MwProblem>(Problems())) problem->GetId(&ids.emplace_back());
  return ids;
}

std::vector<MwLogEntry*> SampleProblems::LogEntries() const {
  return ListFrom<MwLogEntry>(Log(), &MwProblemLog::GetEntries);
}

std::vector<MwIgnoreEntry*> SampleProblems::IgnoreEntries() const {
  return ListFrom<MwIgnoreEntry>(IgnoreList(), &MwIgnoreList::GetEntries);
}
