// MwVerify.exe, read through its list as a user reads it.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "programs/mwverify/resource.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;
using Texts = std::vector<std::string>;

namespace {

struct Row {
  Texts cells;
  bool passed;
};

class Verifier {
 public:
  explicit Verifier(const std::string& program)
      : program_(program), dialog_(WaitForWindow("Mendwell Verification")), list_(dialog_.Control(IDC_MODULES)) {}

  const Window& Dialog() const { return dialog_; }

  void Choose(int set) const {
    const Window sets = dialog_.Control(IDC_SETS);
    sets.Send(CB_SETCURSEL, set);
    Window(GetParent(sets.Get())).Send(WM_COMMAND, MAKEWPARAM(IDC_SETS, CBN_SELCHANGE));
  }

  std::vector<Row> Rows(int columns) const {
    std::vector<Row> rows(list_.Send(LVM_GETITEMCOUNT));
    for (size_t row = 0; row < rows.size(); ++row) {
      for (int column = 0; column < columns; ++column) {
        const Cell cell = ReadCell(row, column);
        rows[row].cells.push_back(cell.text);
        if (column == 0) rows[row].passed = cell.item.iImage == 0;
      }
    }
    return rows;
  }

  Texts Names(bool passed) const {
    Texts names;
    for (const Row& row : Rows(1)) {
      if (row.passed == passed) names.push_back(ToLower(row.cells[0]));
    }
    return names;
  }

 private:
  struct Cell {
    LVITEMA item;
    char text[MAX_PATH];
  };

  // A list view answers only into the memory of its own process.
  Cell ReadCell(int row, int column) const {
    Cell cell{{.mask = LVIF_TEXT | LVIF_IMAGE,
               .iItem = row,
               .iSubItem = column,
               .pszText = remote_->text,
               .cchTextMax = MAX_PATH}};
    REQUIRE(WriteProcessMemory(program_.Get(), remote_, &cell, sizeof cell, nullptr));
    REQUIRE(list_.Send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote_)));
    REQUIRE(ReadProcessMemory(program_.Get(), remote_, &cell, sizeof cell, nullptr));
    return cell;
  }

  RunningProgram program_;
  Window dialog_;
  Window list_;
  Cell* remote_ = static_cast<Cell*>(VirtualAllocEx(program_.Get(), nullptr, sizeof(Cell), MEM_COMMIT, PAGE_READWRITE));
};

// A binary of the suite with another major and minor version.
std::string WithVersion(const std::string& name, WORD major, WORD minor) {
  std::string binary = ReadTestFile(SuitePath(name));
  const size_t at = binary.rfind("\xBD\x04\xEF\xFE");
  REQUIRE(at != binary.npos);
  reinterpret_cast<VS_FIXEDFILEINFO*>(&binary[at])->dwFileVersionMS = MAKELONG(minor, major);
  return binary;
}

}  // namespace

TEST_CASE("modules are located in every way, and judged by version or by date") {
  const ScratchFolder folder;
  const ScratchKey key(HKEY_LOCAL_MACHINE, "Software\\Verified");
  const std::string program = folder.Write("MwVerify.exe", ReadTestFile(SuitePath("MwVerify.exe")));
  const std::string library = folder.Write("Long Folder Name\\Four.dll", WithVersion("mwaf32.dll", 4, 1));
  const std::string notes = folder.Write("Long Folder Name\\Notes.txt", "no version");
  REQUIRE(OnHost("touch -d '2001-02-03 04:05:06 UTC' " + HostPath(notes)).code == 0);
  const std::string home(FolderOf(library));
  WriteRegString(key.Root(), key.Path(), "Folder", ShortPath(home) + ";C:\\Other");
  WriteRegString(key.Root(), key.Path(), "", "C" + ToLower(library).substr(1));
  WriteRegString(HKEY_CLASSES_ROOT, "CLSID\\{1234}\\InprocServer32", "", library);

  const std::string inFolder = "regkey:HKEY_LOCAL_MACHINE\\Software\\Verified\\Folder;";
  const std::string four = "name:four.dll;" + inFolder;
  const std::string dated = "name:notes.txt;" + inFolder;
  const std::string date = "02/03/2001 04:05:06";
  const std::string byDefault = "regkey:hkey_local_machine\\Software\\Verified\\DEFAULT;";
  const struct {
    std::string line;
    bool passes;
    Texts cells;
  } cases[] = {
      {four + "VERSION:4.0.9.9", true, {"four.dll", "4.1.0.0", "4.0.9.9", library}},
      {four + "version:4.0;faillaterversions 1;", false, {}},
      {four + "version:4.0;faillaterversions:1;", true, {}},
      {four + "version:4.1;faillaterversions 1;", true, {}},
      {four + "version:4.1.0.1;", false, {}},
      {four + "version:10.0;", false, {}},
      {"name:x\\y.dll;" + byDefault + "fullyqualifiedregkey:1;", true, {"y.dll", "4.1.0.0", "", library}},
      {"name:y.dll;fullyqualifiedregkey:1;" + byDefault, false, {"y.dll", "", "", ""}},
      {"name:y.dll;comid:1234;", true, {"y.dll", "4.1.0.0", "", library}},
      {"name:MWREG32.DLL;", true, {}},
      {"name:gone.dll;" + inFolder, false, {"gone.dll", "", "", home}},
      {"name:Four.dll\\gone.dll;" + inFolder, false, {}},
      {"name:gone.dll;", false, {"gone.dll", "", "", "gone.dll"}},
      {dated + "version:9;", true, {"notes.txt", date, "9", notes}},
      {dated + "faillaterversions 1", false, {}},
      {dated + "faillaterversions 1;datetime:" + date, true, {"notes.txt", date, date, notes}},
      {dated + "datetime:12/31/2000 23:59:59", true, {}},
      {dated + "datetime:01/01/2002 00:00:00", false, {}},
  };
  // A set for each case, and one whose section is spelled otherwise. The last line has no line break.
  std::string sets = Format("[ModuleCheck]\r\nModuleSetCount=%u", std::size(cases) + 1);
  std::string sections;
  for (size_t index = 0; index <= std::size(cases); ++index) {
    sets += Format("\r\nModuleSet%u=key:Set%u;description:Case %u;", index + 1, index, index);
    if (index == std::size(cases)) continue;
    sections +=
        Format("\r\n[Set%u]\r\na remark\r\nother=name:z;\r\nmodule=version:1;\r\nModule =", index) + cases[index].line;
  }
  folder.Write("mwverify.ini", sets + Format("\r\n[SET%u]\r\nmodule=name:z;", std::size(cases)) + sections);

  const Verifier verifier(program);
  for (size_t index = 0; index < std::size(cases); ++index) {
    INFO(cases[index].line);
    verifier.Choose(index);
    const auto rows = verifier.Rows(4);
    REQUIRE(rows.size() == 1);
    CHECK(rows[0].passed == cases[index].passes);
    if (!cases[index].cells.empty()) CHECK(rows[0].cells == cases[index].cells);
  }
  verifier.Choose(std::size(cases));
  CHECK(verifier.Rows(1).empty());
}

TEST_CASE("a set count beyond the sets in the file lists those that are there") {
  const ScratchFolder folder;
  const std::string program = folder.Write("MwVerify.exe", ReadTestFile(SuitePath("MwVerify.exe")));
  folder.Write("mwverify.ini",
               "[ModuleCheck]\r\nModuleSetCount=2000000000\r\nModuleSet1=key:One;description:One;\r\n"
               "ModuleSet03=key:Two;description:Two;\r\nmoduleset3=key:Three;description:Three;\r\n"
               "\r\n[One]\r\nmodule=name:one.dll;\r\n[Three]\r\nmodule=name:three.dll;\r\n");
  const Verifier verifier(program);
  CHECK(verifier.Dialog().Control(IDC_SETS).Send(CB_GETCOUNT) == 2);
  CHECK(verifier.Names(false) == Texts{"one.dll"});
  verifier.Choose(1);
  CHECK(verifier.Names(false) == Texts{"three.dll"});
}

TEST_CASE("every module of a fresh build passes, and one that is removed or older fails") {
  Texts binaries;
  for (const FolderEntry& file : ListFolder(SuitePath(""))) {
    const bool isOurs = !file.IsFolder() && !file.name.starts_with("libgcc");
    if (isOurs && ReadTestFile(SuitePath(file.name)).starts_with("MZ")) binaries.push_back(ToLower(file.name));
  }
  const Verifier verifier("MwVerify.exe /takes no arguments");
  CHECK(verifier.Names(false) == Texts{});
  CHECK(std::ranges::is_permutation(verifier.Names(true), binaries));

  const std::string older = WithVersion("regmwocx.exe", 0, 9);
  REQUIRE((RemoveFile(SuitePath("topicview.exe")) && RemoveFile(SuitePath("regmwocx.exe"))));
  WriteTestFile(SuitePath("regmwocx.exe"), older);
  verifier.Choose(0);
  CHECK(verifier.Names(false) == Texts{"regmwocx.exe", "topicview.exe"});
  verifier.Dialog().Screenshot("mwverify");

  PostMessageA(verifier.Dialog().Get(), WM_SYSCOMMAND, 16, 0);
  const Window about = WaitForWindow("About MwVerify");
  CHECK(about.Shows("MwVerify Version 1.0"));
  about.Screenshot("mwverify_about");
  about.Press(IDOK);
  about.WaitUntilGone();
  verifier.Dialog().Press(IDOK);
  verifier.Dialog().WaitUntilGone();
}
