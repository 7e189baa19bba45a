// A machine with problems, for the tests of everything that shows, fixes, ignores or undoes them.
//
//   SampleProblems samples;
//   MwProblem& problem = samples.Find(SAMPLE_BROKEN_LINES);
//   CHECK(samples.Fix(problem) == 1);
//   CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
#pragma once

#include <string>
#include <vector>

#include "interfaces/mwprbmgr.h"
#include "standins/mwprbmgr/samples/sample_files.h"
#include "standins/mwprbmgr/samples/sample_ids.h"
#include "testkit/testkit.h"

class SampleProblems {
 public:
  static constexpr char kCheckName[] = "Sample problems";

  // Plants all five problems, or those given, registers their check and runs a check-up. The check-up of any other
  // process, such as the host, finds them too.
  SampleProblems();
  explicit SampleProblems(const std::vector<int>& problemIds);
  SampleProblems(const SampleProblems&) = delete;
  SampleProblems& operator=(const SampleProblems&) = delete;
  // Removes the files and the check, and empties the problem list, the log and the ignore list.
  ~SampleProblems();

  // Makes SAMPLE_MISSING_FILE `count` problems, and runs a check-up.
  void PlantMissingFiles(int count);
  void CheckUp();

  MwProblemMgr& Manager() const { return *CreateProblemMgr(); }
  MwProblemList& Problems() const;
  MwProblemLog& Log() const;
  MwIgnoreList& IgnoreList() const;

  // Fails the test when the last check-up did not find the problem.
  MwProblem& Find(int problemId) const;
  std::vector<int> FoundIds() const;
  std::vector<MwLogEntry*> LogEntries() const;
  std::vector<MwIgnoreEntry*> IgnoreEntries() const;

  static int Fix(MwProblem& problem, MwProblemDetail* detail = nullptr) {
    return problem.Fix(nullptr, detail, 0, 0, nullptr, nullptr);
  }
};

// Fails the test when the object does not hand the list out: ListFrom<MwProblemDetail>(problem,
// &MwProblem::GetDetails).
template <class Item, class Object>
std::vector<Item*> ListFrom(Object& object, int (Object::*getList)(MwItemList**)) {
  MwItemList* list = nullptr;
  REQUIRE((object.*getList)(&list) == 1);
  return ItemsOf<Item>(*list);
}

// The same for a text, with NULL read as empty: TextFrom(problem, &MwProblem::GetDescription).
template <class Object>
std::string TextFrom(Object& object, int (Object::*getText)(char**)) {
  char* text = nullptr;
  REQUIRE((object.*getText)(&text) == 1);
  return text ? text : "";
}
