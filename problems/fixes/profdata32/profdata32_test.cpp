// The problem-profile data file, its vocabulary and its exports as text.
#include "problems/fixes/profdata32/profdata32.h"

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "testkit/testkit.h"

using namespace mw::test;
using Texts = std::vector<std::string>;

namespace {

constexpr char kSource[] = R"(
profile home.def 3
  problem 4000 11 45 3 1 1 1
    solution 10 6 9 1 1 1 1
    solution 20 3 3 2 2 2 2
  problem 70000 2 4 1 2 2 4
    solution 5 13 2 2 1 3 2
profile office.v2.def 7
  problem 4000 8 29 2 3 1 3
profile nodot 1
)";
constexpr size_t kFirstEntry = sizeof(PpfFileHeader);

// The bytes of a sound data file.
const std::string& SoundBytes() {
  static const std::string bytes = [] {
    const ScratchFolder folder;
    folder.Write("source", kSource);
    REQUIRE(Run("mkppld source data", folder.Path()).code == 0);
    return folder.Read("data");
  }();
  return bytes;
}

std::string Patched(size_t offset, const std::string& bytes) {
  return std::string(SoundBytes()).replace(offset, bytes.size(), bytes);
}

Texts Take(PpfName* names) {
  Texts texts;
  for (const PpfName* name = names; name && name->text[0]; ++name) texts.push_back(name->text);
  ppfFreePropertyNameInfo(names);
  return texts;
}

// A real box takes two seconds to close on a display without a window manager, too long for a table of cases.
Box lastBox;

int WINAPI RecordBox(HWND, const char* text, const char* title, UINT) {
  lastBox = {title, text};
  return IDOK;
}

}  // namespace

TEST_CASE("problems and solutions are found by profile and id, and decoded") {
  const ScratchFolder folder;
  const std::string path = folder.Write("data", SoundBytes());
  PpfProblemInfo* info = ppfGetProblemProfileInfo(path.c_str(), "C:\\any\\HOME.DEF", 70000);
  REQUIRE(info);
  PpfDecodedProblem problem = {};
  PpfDecodedSolution solution = {};
  CHECK(ppfDecodeProblemDataInfo(&info->problem, &problem) == 1);
  CHECK(ppfDecodeSolutionInfo(&info->solutions[0], &solution) == 1);
  ppfReleaseProblemProfileInfo(info);
  CHECK(Texts{problem.majorType, problem.minorType, problem.severity, problem.showType, problem.display,
              problem.operatingSystem} ==
        Texts{"Windows System", "System Startup Files", "Normal", "Warning", "No", "WIN31_WIN95"});
  CHECK(+problem.solutionCount == 1);
  CHECK(Texts{solution.fixType, solution.fixAction, solution.afterFixAction, solution.undo, solution.fixStyle,
              solution.fixScope} == Texts{"Path", "Modify", "NoReBoot", "Yes", "DestructiveAutoFix", "ItemFix"});

  CHECK(ppfIsAutoFixPossible(path.c_str(), "home.def", 4000, 20) == 1);
  CHECK(ppfIsAutoFixPossible(path.c_str(), "home.def", 4000, 10) == 0);
  CHECK(ppfIsAutoFixPossible(path.c_str(), "office.v2.def", 4000, 20) == 0);
  CHECK_FALSE(ppfGetProblemProfileInfo(path.c_str(), "home.def", 1));
  CHECK_FALSE(ppfGetProblemProfileInfo(path.c_str(), "other.def", 4000));
}

TEST_CASE("a missing, locked or damaged data file is reported") {
  const ScratchFolder folder;
  const std::string path = folder / "data";
  const ImportPatch boxes("MessageBoxA", RecordBox);
  const auto complaint = [&] {
    CHECK_FALSE(ppfGetProblemProfileInfo(path.c_str(), "home.def", 4000));
    const Box box = std::exchange(lastBox, {});
    CHECK(box.title == "PROFDATA - Error");
    return box.text;
  };
  CHECK(complaint() == path + " file does not exist.");

  const std::string huge = "\xF0\xFF\xFF\xFF";
  const size_t name = kFirstEntry + offsetof(PpfDirectoryEntry, name);
  for (const std::string& bytes : {
           Patched(0, "XPLD"),
           SoundBytes().substr(0, 10),
           SoundBytes().substr(0, SoundBytes().size() - sizeof(PpfProblemRecord) - 1),
           Patched(offsetof(PpfFileHeader, directoryOffset), huge),
           Patched(offsetof(PpfFileHeader, directorySize), "\x3D"),
           Patched(kFirstEntry + offsetof(PpfDirectoryEntry, problemsOffset), huge),
           Patched(kFirstEntry + offsetof(PpfDirectoryEntry, problemCount), huge),
           Patched(name, std::string(256, 'x')),
       }) {
    folder.Write("data", bytes);
    CHECK(complaint() == path + " file is corrupt.");
  }

  const mw::File lock = mw::File::Open(path, GENERIC_READ, 0, OPEN_EXISTING);
  CHECK(complaint() == "Unable to open Output file\n" + path + " .");
}

TEST_CASE("profiles are exported beside the library") {
  const ScratchFolder folder;
  const std::string path = folder.Write("data", SoundBytes());
  CHECK(ppfWritePpfFile(path.c_str(), "office.v2.def", 0) == 1);
  CHECK(mw::ReadIniString(SuitePath("office.ppf"), "Header", "Definition") == "office.v2.def");
  CHECK(ppfWritePpfFile(path.c_str(), "nodot", 0) == 0);
  CHECK_FALSE(mw::PathExists(SuitePath("home.ppf")));

  // What an earlier version of the profile had and this one has not.
  WriteTestFile(SuitePath("home.ppf"),
                "[Header]\r\nVersion=2\r\nRetired=1\r\n[4000]\r\n30=gone\r\n[5000]\r\nOS=WINNT\r\n");
  CHECK(ppfWritePpfFile(path.c_str(), nullptr, 1) == 1);
  for (const char* gone : {"Retired", "30=", "[5000]"}) {
    CHECK(ReadTestFile(SuitePath("home.ppf")).find(gone) == std::string::npos);
  }
  CHECK(ReadTestFile(SuitePath("home.ppf"))
            .starts_with("[Header]\r\nVersion=3\r\nDefinition=home.def\r\n"
                         "[4000]\r\nType=Software Conflicts, Software Conflicts\r\nSeverity=High\r\n"
                         "ShowProblemType=Error\r\nDisplayProblem=Yes\r\n"
                         "10=File, Update, ReBoot, Yes, ManualFix, GroupFix\r\n"
                         "20=CONFIG.SYS, Delete, NoReBoot, No, AutoFix, ItemFix\r\nOS=WIN95\r\n[70000]"));
  CHECK(mw::ListFolder(SuitePath(""), "*.ppf").size() == 2);

  const std::string exported = ReadTestFile(SuitePath("home.ppf"));
  mw::File lock = mw::File::Open(SuitePath("home.ppf"), GENERIC_READ, 0, OPEN_EXISTING);
  CHECK(ppfWritePpfFile(path.c_str(), nullptr, 1) == 0);
  lock.Close();
  CHECK(mw::ListFolder(SuitePath(""), "~mw*").empty());
  CHECK(ReadTestFile(SuitePath("home.ppf")) == exported);
}

TEST_CASE("a profile's name cannot lead the export out of its folder") {
  const ScratchFolder folder;
  const size_t name = kFirstEntry + offsetof(PpfDirectoryEntry, name);
  for (const std::string bad : {"\\out.def", "a/b/c.def", "C:out.def"}) {
    ExpectBoxes boxes;
    CHECK(ppfWritePpfFile(folder.Write("data", Patched(name, bad)).c_str(), nullptr, 1) == 0);
    CHECK(boxes.Next().text.ends_with("is corrupt."));
  }
  CHECK(ppfWritePpfFile(folder.Write("data", Patched(name, "nul.xdef")).c_str(), "nul.xdef", 0) == 0);
}

TEST_CASE("the vocabulary is handed out by id, by walk and as arrays") {
  char name[kPpfNameSize] = "old";
  CHECK(ppfGetOSNameForID(9, name) == 1);
  CHECK(std::string(name).empty());
  ppfGetMinorTypeNameForID(44, name);
  CHECK(std::string(name) == "System Resources");

  WORD id = 0;
  int index = 5;
  CHECK(ppfGetFirstMajorTypeDetails(name, 4, &id, &index) == 1);
  CHECK(std::string(name) == "App");
  CHECK(id == 1);
  while (ppfGetNextMajorTypeDetails(name, sizeof name, &id, &index)) CHECK(id == index % 13);
  CHECK(index == 13);

  CHECK(Take(ppfGetMinorTypeNames("network")) ==
        Texts{"Network Configurations", "Drive Mappings", "Drivers", "Performance", "Printing", "Security"});
  CHECK_FALSE(ppfGetMinorTypeNames("Fonts"));
  CHECK(Take(ppfGetFixNames()) == Texts{"GroupFix", "ItemFix"});
  CHECK(Take(ppfGetFixTypeNamesWithSysFileAttribute()).size() == 5);
  CHECK(ppfIsFixMethodASysFile("config.sys") == 1);
  CHECK(ppfIsFixMethodASysFile("File") == 0);
}

TEST_CASE("the default settings name every check type") {
  const ScratchFolder folder;
  const std::string path = folder / "default.ini";
  CHECK(ppfCreateDefaultDataFile(path.c_str()) == 1);
  CHECK(ReadTestFile(path).find("[Windows System.Fonts]\r\nNetwork Files (I/0)=\r\nSystem Files=\r\n") !=
        std::string::npos);
  CHECK(mw::ReadIniString(path, "CheckTypes", "Virus") == "0");
  CHECK(mw::ReadIniString(path, "Others", "MaxSnapshots") == "10");
  CHECK(ppfCreateDefaultDataFile((folder / "no\\folder.ini").c_str()) == 0);
}
