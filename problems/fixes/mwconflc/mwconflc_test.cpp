// The conflict check and its fix, with the real ignore list and patch library.
#include "problems/fixes/mwconflc/mwconflc.h"

#include "interfaces/mservice.h"
#include "interfaces/tpdll.h"
#include "problems/fixes/mwlma32/mwlma32.h"
#include "problems/model/problem_dll.h"
#include "problems/planting/planted_problems.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

constexpr char kPatchEntry[] = "{APP},X=0,TRUE,PATCH_SOFTWARE,,,,,,note\n";

// An application, a driver, and what the check makes of the databases for them.
class Machine {
 public:
  Machine() {
    mw::RemoveFile(mw::JoinPath(mw::WindowsFolder(), kConflictListFile));
    WriteTestFile(driver, "driver 1.0");
  }
  ~Machine() { FreeProblemList(&list_); }

  // "APP" and "DRV" stand for the two paths.
  void AddDatabase(const std::string& name, const std::string& entries) const {
    planted::ConflictDatabase(
        folder / name, application,
        mw::ReplaceAll(mw::ReplaceAll(entries, "{APP}", "{" + application + "}"), "{DRV}", "{" + driver + "}"));
  }

  int Check() {
    FreeProblemList(&list_);
    return GetConflictFromIni(nullptr, &list_, 0);
  }

  std::vector<ProblemElem*> Problems() { return ElementsOf<ProblemElem>(list_ ? LockProblemList(&list_) : nullptr); }
  std::vector<DriverProblem*> Details(size_t problem) {
    return ElementsOf<DriverProblem>(Problems().at(problem)->subProblems);
  }

  const ScratchFolder folder;
  const std::string application = folder.Write("APP.EXE", "an application");
  const std::string driver = mw::JoinPath(mw::SystemFolder(), "OLD.VXD");

 private:
  HGLOBAL list_ = nullptr;
};

// A problem with the details "A" and "B", whose applications each have a patch.
struct TwoPatches {
  TwoPatches() {
    for (const std::string name : {"A", "B"}) {
      const std::string application = folder.Write(name + ".EXE", "old");
      patches.push_back(planted::Patch(application, application, "new " + name));
      details.push_back(new DriverProblem(problem.EnsureSubProblems(), "X", "", nullptr, application.c_str()));
      details.back()->SetText(name.c_str());
    }
    problem.fixScope = kGroupFix;
  }

  int Fix() { return FixConflictDriverAppNeedsUpdate(nullptr, 0, 0, 0, &problem); }

  // Each application's content, with a "+" when its detail is marked as fixed.
  std::string State() const {
    return folder.Read("A.EXE") + (details[0]->fixed ? "+, " : ", ") + folder.Read("B.EXE") +
           (details[1]->fixed ? "+" : "");
  }

  // While this file is open, the first patch is still arriving.
  mw::File HoldFirstPatch() const { return mw::File::Open(patches[0], GENERIC_WRITE, 0, OPEN_EXISTING); }

  const ScratchFolder folder;
  ProblemElem problem;
  std::vector<std::string> patches;
  std::vector<DriverProblem*> details;
};

DWORD WINAPI FourMinutesPerCall() {
  static DWORD now = 0xFFFF0000;
  return now += 4 * 60 * 1000;
}

}  // namespace

TEST_CASE("matching entries become the details of one problem of each kind") {
  Machine machine;
  machine.AddDatabase("one.db", std::string("{APP},OLD.VXD=77,TRUE,UPDATE_DRIVER,,,,,,another version\n"
                                            "{APP},OLD.VXD={DRV},TRUE,UPDATE_DRIVER,4,5,6,7,8,first\n") +
                                    kPatchEntry);
  machine.AddDatabase("two.db", "{APP},old.vxd={DRV},TRUE,UPDATE_DRIVER,,,,,,second\n");
  CHECK(machine.Check() == 1);
  REQUIRE(machine.Problems().size() == 2);
  CHECK(machine.Problems()[0]->problemId == 4000);
  CHECK(mw::TextOf(machine.Problems()[0]->category) == "Conflicts");
  CHECK(machine.Problems()[1]->problemId == 4500);

  const auto details = machine.Details(0);
  REQUIRE(details.size() == 2);
  CHECK(details[0]->GetText() ==
        "The driver: \"OLD.VXD\" is conflicting with the application: \"" + machine.application + "\".");
  CHECK(mw::TextOf(details[0]->extra) == "first");
  CHECK(mw::TextOf(details[1]->driver) == "old.vxd");
  CHECK(details[1]->application == machine.application);
  CHECK(machine.Details(1).at(0)->GetText() ==
        "The application: \"" + machine.application + "\" has a patch available from its vendor.");
}

TEST_CASE("entries that do not match, or are malformed, add nothing") {
  Machine machine;
  CHECK(machine.Check() == 1);
  machine.AddDatabase("one.db",
                      "{APP},GONE.VXD=0,TRUE,UPDATE_DRIVER,,,,,,\n"
                      "{APP},OLD.VXD={DRV},FALSE,UPDATE_DRIVER,,,,,,\n"
                      "{APP},A=0,TRUE,OTHER,,,,,,\n"
                      "{APP},B=0,TRUE,PATCH_SOFTWARE,,,,,\n"
                      "{APP}=0,TRUE,PATCH_SOFTWARE,,,,,,\n"
                      "0,C=0,TRUE,PATCH_SOFTWARE,,,,,,\n");
  CHECK(machine.Check() == 1);
  CHECK(machine.Problems().empty());
  // The checksum of a missing application is the 0 of the last entry.
  mw::RemoveFile(machine.application);
  CHECK(machine.Check() == 1);
  CHECK(machine.Problems().empty());
}

TEST_CASE("a bad database is not hidden by a good one after it, and a changed one is read again") {
  Machine machine;
  machine.AddDatabase("bad.db", "1,X=\n");
  machine.AddDatabase("good.db", "1,X=0,TRUE,PATCH_SOFTWARE,,,,,,\n");
  CHECK(machine.Check() == 0);
  machine.AddDatabase("good.db", kPatchEntry);
  CHECK(machine.Check() == 1);
  CHECK(machine.Problems().size() == 1);
}

TEST_CASE("no problem is created when it, or each of its details, is ignored") {
  Machine machine;
  machine.AddDatabase("one.db", kPatchEntry);
  machine.Check();
  const std::string prefix = "6.5.2.1.3.WSMChk.Conflicts Check:4500.";
  for (const std::string& id : {prefix + ".", prefix + machine.Details(0).at(0)->GetText() + "."}) {
    REQUIRE(lmaAddProblem(nullptr, id.c_str(), "ignored"));
    CHECK(machine.Check() == 1);
    CHECK(machine.Problems().empty());
    REQUIRE(lmaRemoveProblem(nullptr, id.c_str()));
  }
}

TEST_CASE("one source is walked into the caller's list, from a database that the tool wrote") {
  const Machine machine;
  machine.folder.Write("source", "{APP.EXE},X=0,TRUE,PATCH_SOFTWARE,,,,,,note\r\n");
  REQUIRE(Run("mkconfdb source made.db", machine.folder.Path()).code == 0);
  CHECK(machine.folder.Read("made.db").find("PATCH") == std::string::npos);
  ConflictSource source = {};
  mw::CopyText(source.database, machine.folder / "made.db");
  mw::CopyText(source.application, machine.application);
  MW_List problems;
  CHECK(CheckAppConflicts(&source, &problems, 0, 0) == 1);
  CHECK(problems.get_num() == 1);
}

TEST_CASE("a text that the description's source breaks over lines is whole") {
  const auto description = mw::LoadBytes(MAKEINTRESOURCEA(300), MAKEINTRESOURCEA(4000), GetModuleHandleA("mwconflc"));
  CHECK(description.find("which are programs that control or regulate hardware devices, that are") != description.npos);
}

TEST_CASE("an item fix patches the causer alone, and the patch can be undone") {
  TwoPatches two;
  two.problem.fixScope = kItemFix;
  for (const char* causer : {"none", "B"}) {
    ReplaceOwnedString(two.problem.causer, causer);
    CHECK(two.Fix() == (causer[0] == 'B'));
  }
  CHECK(two.State() == "old, new B+");
  CHECK(mw::CurrentFolder() == "C:\\Work");

  const std::string undo = mw::FindExport<decltype(TPGetUndoString)>(GetModuleHandleA("tpdll"), "TPGetUndoString")();
  CHECK(MwConflictPatchUndo(undo.c_str()) == 1);
  CHECK(two.folder.Read("B.EXE") == "old");
  CHECK(MwConflictPatchUndo(undo.c_str()) == 0);
}

TEST_CASE("a detail is fixed only when its own driver was replaced") {
  // The application's patches: for the first driver only; for both; for both, where the second cannot be installed.
  enum class Patches { First, Both, SecondLocked };
  for (const Patches patches : {Patches::First, Patches::Both, Patches::SecondLocked}) {
    CAPTURE(static_cast<int>(patches));
    const bool secondReplaced = patches == Patches::Both;
    Machine machine;
    const std::string second = mw::JoinPath(mw::SystemFolder(), "TWO.VXD");
    WriteTestFile(second, "second driver 1.0");
    machine.AddDatabase("one.db",
                        "{APP},OLD.VXD={DRV},TRUE,UPDATE_DRIVER,,,,,,first\n"
                        "{APP},TWO.VXD={" +
                            second + "},TRUE,UPDATE_DRIVER,,,,,,second\n");
    const std::string patch = planted::Patch(machine.application, machine.driver, "driver 1.1");
    if (patches != Patches::First) {
      planted::Patch(machine.application, second, "second driver 1.1");
      const std::string catalogue = mw::JoinPath(mw::FolderOf(mw::FolderOf(patch)), kPatchCatalogue);
      REQUIRE(WritePrivateProfileStringA("Applications", "APP.EXE", "OLD.VXD,TWO.VXD", catalogue.c_str()));
    }
    if (patches == Patches::SecondLocked) SetFileAttributesA(second.c_str(), FILE_ATTRIBUTE_READONLY);
    REQUIRE(machine.Check() == 1);
    ProblemElem& problem = *machine.Problems().at(0);
    REQUIRE(machine.Details(0).size() == 2);
    problem.fixScope = kGroupFix;
    CHECK(FixConflictDriverAppNeedsUpdate(nullptr, 0, 0, 0, &problem) == secondReplaced);
    for (const DriverProblem* detail : machine.Details(0)) {
      CHECK(detail->fixed == (secondReplaced || mw::TextOf(detail->driver) == "OLD.VXD"));
    }
    CHECK(ReadTestFile(machine.driver) == "driver 1.1");
    CHECK(ReadTestFile(second) == (secondReplaced ? "second driver 1.1" : "second driver 1.0"));
    SetFileAttributesA(second.c_str(), FILE_ATTRIBUTE_NORMAL);

    machine.Check();
    CHECK(machine.Problems().size() == (secondReplaced ? 0u : 1u));
    if (!secondReplaced) CHECK(mw::TextOf(machine.Details(0).at(0)->driver) == "TWO.VXD");
  }
}

TEST_CASE("a patch with a wrong checksum is not installed, and the group goes on without it") {
  TwoPatches two;
  WriteTestFile(two.patches[0], "tampered");
  CHECK(two.Fix() == 0);
  CHECK(two.State() == "old, new B+");
  WriteTestFile(two.patches[0], "new A");
  CHECK(two.Fix() == 1);
  CHECK(two.State() == "new A+, new B+");
}

TEST_CASE("a cancel that arrives during the wait stops the group") {
  TwoPatches two;
  const mw::File arriving = two.HoldFirstPatch();
  const UINT_PTR timer = SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR, DWORD) WINAPI { RequestCancel(); });
  CHECK(two.Fix() == 0);
  KillTimer(nullptr, timer);
  ResetCancel();
  CHECK(two.State() == "old, old");
  CHECK(mw::CurrentFolder() == "C:\\Work");
}

TEST_CASE("a download that never ends is given up") {
  TwoPatches two;
  const mw::File arriving = two.HoldFirstPatch();
  const ImportPatch clock("GetTickCount", FourMinutesPerCall);
  CHECK(two.Fix() == 0);
  CHECK(two.State() == "old, new B+");
}

TEST_CASE("without the update product nothing is fixed") {
  TwoPatches two;
  REQUIRE(mw::DeleteRegTree(HKEY_LOCAL_MACHINE, mw::kInstalledKey));
  CHECK(two.Fix() == 0);
  CHECK(two.State() == "old, old");
  CHECK(FixConflictDriverAppNeedsUpdate(nullptr, 0, 0, 0, nullptr) == 0);
}
