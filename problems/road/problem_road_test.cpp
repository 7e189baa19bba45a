// From the setup through check-up, fix, undo, redo, ignore and reactivate, with nothing but the real libraries.
#include "problems/fixes/mwdiag32/mwdiag32.h"
#include "problems/model/problem_dll.h"
#include "problems/planting/planted_problems.h"
#include "problems/road/log_entries.h"
#include "support/file.h"
#include "support/system.h"
#include "testkit/testkit.h"

using namespace mw::test;
using planted::FileChange;

namespace {

// A machine on which the suite is set up and which has the three problems.
class TroubledMachine {
 public:
  TroubledMachine() {
    [[maybe_unused]] static const bool setUp = [] {
      REQUIRE(Run("mwsetup.exe /quiet").code == 0);
      return true;
    }();
    changes = {planted::ConflictingDriver(), planted::MissingPrinterDriver(), planted::BrokenConfigSys()};
  }

  // The ids of the problems that a check-up finds.
  std::vector<int> CheckUp() {
    REQUIRE(manager->RunCheckUp(nullptr) == CheckUpResult::Complete);
    MwProblemList* list = nullptr;
    REQUIRE(manager->GetProblemList(&list));
    problems = ItemsOf<MwProblem>(*list);
    std::vector<int> ids;
    for (MwProblem* problem : problems) problem->GetId(&ids.emplace_back());
    return ids;
  }

  std::vector<int> AllIds() const {
    std::vector<int> ids;
    for (const FileChange& change : changes) ids.push_back(change.problemId);
    return ids;
  }

  std::vector<MwProblemDetail*> DetailsOf(size_t problem) const {
    MwItemList* details = nullptr;
    REQUIRE(problems.at(problem)->GetDetails(&details));
    return ItemsOf<MwProblemDetail>(*details);
  }

  void ExpectFixed() const {
    for (const FileChange& change : changes) CHECK(mw::ReadWholeFile(change.path) == change.fixed);
  }

  void ExpectBroken() const {
    for (const FileChange& change : changes) CHECK(mw::ReadWholeFile(change.path) == change.broken);
  }

  void ReactivateAll() const {
    MwIgnoreList* ignored = nullptr;
    MwItemList* entries = nullptr;
    REQUIRE((manager->GetIgnoreList(&ignored) && ignored->GetEntries(&entries)));
    for (MwIgnoreEntry* entry : ItemsOf<MwIgnoreEntry>(*entries)) CHECK(ignored->Remove(entry) == 1);
  }

  MwProblemMgr* const manager = CreateProblemMgr();
  std::vector<FileChange> changes;  // in the order of the checks
  std::vector<MwProblem*> problems;
};

// Runs one check as the background agent would, and has the user fix what it finds in the Diagnosis window.
void DiagnoseAndFix(const char* library, const char* check, const char* description) {
  const HMODULE module = LoadLibraryA(library);
  HGLOBAL found = nullptr;
  REQUIRE(mw::FindExport<std::remove_pointer_t<ProblemCheckEntry>>(module, check)(nullptr, &found, 0) == kCheckRan);
  REQUIRE(found);
  MW_List* list = LockProblemList(&found);
  DiagnosisRequest request = {
      .problemLibrary = module, .problemList = list, .problem = ElementsOf<ProblemElem>(list).at(0)};

  Async call([&] { return ksShowDialogBox(&request); });
  const Window window = WaitForWindow("Mendwell Diagnosis");
  CHECK(WaitUntil([&] { return window.Shows(description); }));
  window.Press("AutoFix");
  CHECK(call.Result() == 1);
  GlobalUnlock(found);
  UnlockProblemList(&found);
}

constexpr size_t kConflict = 0;
constexpr size_t kConfigSys = 2;

}  // namespace

TEST_CASE_FIXTURE(TroubledMachine, "problems are found, fixed and logged, and another process undoes and redoes that") {
  REQUIRE(CheckUp() == AllIds());
  DiagnoseAndFix("mwconflc.dll", "GetConflictFromIni", "conflict");
  DiagnoseAndFix("mwsyschk.dll", "CheckDeviceLines", "CONFIG.SYS");
  REQUIRE(CheckUp().size() == 1);
  for (MwProblem* problem : problems) {
    CHECK(problem->Fix(nullptr, nullptr, 0, 0, nullptr, nullptr) == 1);
    CHECK(problem->IsFixed() == 1);
  }
  ExpectFixed();
  CHECK(LogEntries().size() == changes.size());
  CHECK(CheckUp().empty());

  CHECK(Run(FixturePath("replay_fixes.exe undo")).code == 0);
  ExpectBroken();
  CHECK(CheckUp() == AllIds());

  CHECK(Run(FixturePath("replay_fixes.exe redo")).code == 0);
  ExpectFixed();
  CHECK(CheckUp().empty());
}

TEST_CASE_FIXTURE(TroubledMachine, "an ignored problem stays away until it is reactivated") {
  REQUIRE(CheckUp() == AllIds());
  for (MwProblem* problem : problems) CHECK(problem->Ignore(1) == 1);
  CHECK(CheckUp().empty());
  ReactivateAll();
  CHECK(CheckUp() == AllIds());
  ExpectBroken();
}

TEST_CASE_FIXTURE(TroubledMachine, "an ignored detail is neither fixed nor found again") {
  REQUIRE(CheckUp() == AllIds());
  CHECK(DetailsOf(kConflict).at(0)->Ignore(1) == 1);
  CHECK(DetailsOf(kConfigSys).at(0)->Ignore(1) == 1);
  CHECK(problems[kConfigSys]->Fix(nullptr, nullptr, 0, 0, nullptr, nullptr) == 1);
  const std::string config = ReadTestFile(changes[kConfigSys].path);
  CHECK(config.find("OLDCD") != std::string::npos);
  CHECK(config.find("HANDSCAN") == std::string::npos);

  CHECK(CheckUp().size() == 1);
  ReactivateAll();
  CHECK(CheckUp() == AllIds());
}
