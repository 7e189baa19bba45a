// Check-ups, the objects of a problem, fixing and ignoring.
#include "interfaces/mwprbmgr.h"

#include "interfaces/mwputl32.h"
#include "standins/mwprbmgr/samples/sample_problems.h"
#include "support/file.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw::test;
using Texts = std::vector<std::string>;
using Numbers = std::vector<int>;

namespace {

struct Listener final : CheckUpListener {
  void OnStatus(const char* text, int done, int count) override {
    events.push_back(mw::Format("%d/%d %s", done, count, text));
  }
  void OnCheckFailed(const char* name) override { events.push_back(std::string("failed ") + name); }
  bool IsCancelled() override { return cancelOnceStarted && !events.empty(); }

  Texts events;
  bool cancelOnceStarted = false;
};

Numbers Counts(MwProblemMgr& manager, int notFixedOnly) {
  Numbers counts(3, -1);
  manager.CountProblems(&counts[0], &counts[1], &counts[2], notFixedOnly);
  return counts;
}

std::vector<MwProblemDetail*> DetailsOf(MwProblem& problem) {
  return ListFrom<MwProblemDetail>(problem, &MwProblem::GetDetails);
}

std::vector<MwProblemCause*> CausesOf(MwProblem& problem) {
  return ListFrom<MwProblemCause>(problem, &MwProblem::GetCauses);
}

MwSolution& SolutionOf(MwProblem& problem, int cause, int index) {
  return *ListFrom<MwSolution>(*CausesOf(problem).at(cause), &MwProblemCause::GetSolutions).at(index);
}

int FixWith(MwSolution& solution, MwProblem& problem, int automatic) {
  return solution.Fix(nullptr, &problem, nullptr, 0, automatic, 0, nullptr, nullptr);
}

// Runs `action` from the message loop of the next sample fix.
void DuringNextFix(std::function<void()> action) {
  static std::function<void()> pending;
  pending = std::move(action);
  WriteTestFile(kSampleHold, "");
  struct Timer {
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      pending();
      mw::RemoveFile(kSampleHold);
    }
  };
  SetTimer(nullptr, 0, 1, Timer::Tick);
}

}  // namespace

TEST_CASE("a check-up reports its progress, goes on after a failed check, and can be cancelled") {
  SampleProblems samples;
  CHECK(Counts(samples.Manager(), 0) == Numbers{2, 2, 1});

  REQUIRE(RegisterProblemCheck("Absent", "no_such_library", "Check", kLevelTip));
  Listener listener;
  CHECK(samples.Manager().RunCheckUp(&listener) == CheckUpResult::ChecksFailed);
  CHECK(listener.events == Texts{"0/2 Absent", "failed Absent", "1/2 Sample problems", "1/2 Checking the samples",
                                 "1/2 The samples were checked"});
  CHECK(samples.Problems().Count() == 5);

  Listener impatient;
  impatient.cancelOnceStarted = true;
  CHECK(samples.Manager().RunCheckUp(&impatient) == CheckUpResult::Cancelled);
  CHECK(samples.Problems().Count() == 0);

  CHECK_FALSE(UnregisterProblemCheck(""));
  CHECK((UnregisterProblemCheck("Absent") && UnregisterProblemCheck(samples.kCheckName)));
  CHECK(samples.Manager().RunCheckUp(nullptr) == CheckUpResult::NoChecks);
}

TEST_CASE("a problem shows its description, and the causes whose conditions hold") {
  SampleProblems samples;
  MwProblem& problem = samples.Find(SAMPLE_BROKEN_LINES);
  CHECK(TextFrom(problem, &MwProblem::GetDescription) == "The file C:\\Samples\\SAMPLE.CFG has broken lines.");
  CHECK(TextFrom(problem, &MwProblem::GetTitle) == "");
  CHECK(TextFrom(samples.Find(SAMPLE_MISSING_FILE), &MwProblem::GetTitle) == "Missing file.");
  CHECK(TextFrom(SolutionOf(problem, 0, 1), &MwSolution::GetText) ==
        "Open C:\\Samples\\SAMPLE.CFG in an editor.\nCorrect the lines by hand.");

  const std::vector<MwProblemCause*> causes = CausesOf(problem);
  REQUIRE(causes.size() == 3);
  CHECK(Numbers{causes[0]->HasSolution(2), causes[0]->HasSolution(3), causes[1]->HasSolution(3)} == Numbers{1, 0, 1});
  CHECK(causes[2]->IsShown() == 0);
  CHECK((problem.ShowAsItem(1) && problem.ShowDetail(DetailsOf(problem).at(0))));
  CHECK(causes[2]->IsShown() == 1);
  problem.ShowAsGroup(1);
  CHECK(causes[2]->IsShown() == 0);
}

TEST_CASE("only a solution that may run does, and only a real success counts") {
  SampleProblems samples;
  const struct {
    int id, fixable, autoFixable, fixed;
  } cases[] = {{SAMPLE_BROKEN_LINES, 1, 1, 1},
               {SAMPLE_JUNK_FILE, 1, 0, 0},
               {SAMPLE_STUBBORN, 1, 1, 0},
               {SAMPLE_ADVICE_ONLY, 0, 0, 0}};
  for (const auto& [id, fixable, autoFixable, fixed] : cases) {
    MwProblem& problem = samples.Find(id);
    CHECK(Numbers{id, problem.IsFixable(), problem.IsAutoFixable(), samples.Fix(problem), problem.IsFixed()} ==
          Numbers{id, fixable, autoFixable, fixed, fixed});
  }
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);

  MwProblem& lines = samples.Find(SAMPLE_BROKEN_LINES);
  CHECK(samples.Fix(lines) == 1);
  CHECK(samples.Fix(lines, DetailsOf(lines).at(1)) == 1);
  CHECK(samples.LogEntries().size() == 1);

  MwProblem& junk = samples.Find(SAMPLE_JUNK_FILE);
  CHECK(FixWith(SolutionOf(junk, 0, 0), junk, 1) == 0);
  CHECK(FixWith(SolutionOf(junk, 0, 0), junk, 0) == 1);
  CHECK_FALSE(mw::PathExists(kSampleJunk));

  int restart = 0;
  CHECK(samples.Find(SAMPLE_MISSING_FILE).Fix(nullptr, nullptr, 0, 0, &restart, nullptr) == 1);
  CHECK(restart == 1);
  CHECK(Counts(samples.Manager(), 1) == Numbers{1, 1, 0});
}

TEST_CASE("what is ignored is not fixed, and stays away until it is reactivated") {
  SampleProblems samples({SAMPLE_BROKEN_LINES, SAMPLE_MISSING_FILE});
  MwProblem& missing = samples.Find(SAMPLE_MISSING_FILE);
  REQUIRE(missing.Ignore(1) == 1);
  CHECK(missing.IsIgnored() == 1);
  CHECK(samples.Fix(missing) == 0);

  MwProblem& lines = samples.Find(SAMPLE_BROKEN_LINES);
  REQUIRE(DetailsOf(lines).at(0)->Ignore(1) == 1);
  CHECK(lines.IsIgnored() == 0);
  CHECK(samples.Fix(lines) == 1);
  CHECK(ReadTestFile(kSampleConfig) == "first\r\nBROKEN one\r\nmiddle\r\nMENDED two\r\nlast\r\n");

  samples.CheckUp();
  CHECK(samples.FoundIds().empty());
  const std::vector<MwIgnoreEntry*> entries = samples.IgnoreEntries();
  REQUIRE(entries.size() == 2);
  CHECK(TextFrom(*entries[1], &MwIgnoreEntry::GetDescription) == "BROKEN one");
  CHECK(samples.IgnoreList().Remove(entries[0]) == 1);
  CHECK(samples.IgnoreList().Remove(entries[0]) == 0);
  samples.CheckUp();
  CHECK(samples.FoundIds() == Numbers{SAMPLE_MISSING_FILE});
}

TEST_CASE("the ignore list is shared between processes, and survives a failed write and a damaged file") {
  SampleProblems samples({SAMPLE_STUBBORN});
  MwIgnoreList& list = samples.IgnoreList();
  REQUIRE(list.Add("mine", "text") == 1);
  REQUIRE(Run(FixturePath("other_process.exe") + " ignore theirs").code == 1);
  CHECK((list.Contains("mine") == 1 && list.Contains("theirs") == 1));
  {
    const FailingWrite failing(1);
    CHECK(samples.Find(SAMPLE_STUBBORN).Ignore(1) == 0);
  }
  CHECK(samples.IgnoreEntries().size() == 2);

  const std::string path = "C:\\windows\\Mendwell\\Ignored.dat";
  WriteTestFile(path, mw::ReplaceAll(ReadTestFile(path), "mine", "MINE"));
  CHECK(samples.IgnoreEntries().empty());
  CHECK(mw::ListFolder("C:\\windows\\Mendwell", "*.bad").size() == 1);
  CHECK(list.Add("again", "text") == 1);
}

TEST_CASE("an ignore list whose replacement a kill cut off between its renames keeps what it held") {
  SampleProblems samples({SAMPLE_STUBBORN});
  MwIgnoreList& list = samples.IgnoreList();
  REQUIRE(list.Add("mine", "text") == 1);
  const std::string path = "C:\\windows\\Mendwell\\Ignored.dat";
  REQUIRE(MoveFileA(path.c_str(), mw::EarlierPath(path).c_str()));
  CHECK(list.Add("later", "text") == 1);
  CHECK((list.Contains("mine") == 1 && list.Contains("later") == 1));
  CHECK(samples.IgnoreEntries().size() == 2);
  CHECK_FALSE(mw::PathExists(mw::EarlierPath(path)));
}

TEST_CASE("while a fix pumps messages nothing else starts, and its problem may be released") {
  SampleProblems samples;
  Numbers answers;
  DuringNextFix([&] {
    answers = {samples.Manager().AreFixesBlocked(), samples.Fix(*samples.Problems().FindById(SAMPLE_MISSING_FILE)),
               samples.Manager().RunCheckUp(nullptr) == CheckUpResult::Busy, GetProblemBeingFixed()->problemId};
    samples.Problems().ReleaseAll();
  });
  CHECK(samples.Fix(samples.Find(SAMPLE_BROKEN_LINES)) == 1);
  CHECK(answers == Numbers{1, 0, 1, SAMPLE_BROKEN_LINES});
  CHECK(samples.Manager().AreFixesBlocked() == 0);
  CHECK(samples.LogEntries().at(0)->Undo(nullptr) == 1);
}

TEST_CASE("problems that a caller has found are taken over if a library describes them") {
  SampleProblems samples({SAMPLE_STUBBORN});
  HGLOBAL slot = nullptr;
  MW_List* list = LockProblemList(&slot);
  DiagnosisRequest request = {.problemList = list, .problem = new ProblemElem(list, 12345, nullptr)};
  MwProblem* problem = CreateMwProblem();
  int id = 0;
  CHECK(problem->InitFromRequest(&request, &id) == 0);
  CHECK((request.result == 1 && problem->IsFixable() == 0 && samples.Fix(*problem) == 0));

  request.problem = new ProblemElem(list, SAMPLE_JUNK_FILE, nullptr);
  CHECK(problem->InitFromRequest(&request, &id) == 1);
  CHECK((id == SAMPLE_JUNK_FILE && problem->IsOfLevel(kLevelCritical) && list->get_num() == 1));
  problem->Release();

  new ProblemElem(list, SAMPLE_ADVICE_ONLY, nullptr);
  GlobalUnlock(slot);
  CHECK(samples.Manager().AdoptProblems(&slot, kLevelTip) == 0);
  CHECK(slot == nullptr);
  CHECK(samples.FoundIds() == Numbers{SAMPLE_STUBBORN, SAMPLE_ADVICE_ONLY});
  CHECK(samples.Find(SAMPLE_ADVICE_ONLY).IsOfLevel(kLevelTip) == 1);
}
