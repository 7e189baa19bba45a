#include <algorithm>
#include <memory>
#include <vector>

#include "agents/mwmonhkw/launch_notice.h"
#include "standins/mwdesk/resource.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

int CountWindows(const std::string& className) {
  return std::ranges::count_if(TopWindows(), [&](const Window& window) { return window.ClassName() == className; });
}

}  // namespace

TEST_CASE("later starts turn the pages of the one sheet, and OK saves each of them") {
  const RunningProgram first("MWPROP32.exe /3 /0");
  const Window sheet = WaitForWindow("Mendwell Properties");
  REQUIRE(WaitUntil([&] { return sheet.Shows("&Add"); }));
  for (const char* name : {"PATCH.EXE", "patch.exe"}) {
    sheet.Control(IDC_NEW_PROGRAM).SetText(name);
    sheet.Press("Add");
    REQUIRE(WaitUntil([&] { return sheet.Control(IDC_NEW_PROGRAM).Text().empty(); }));
  }
  CHECK(sheet.Control(IDC_PROGRAMS).ListLines() == std::vector<std::string>{"PATCH.EXE"});
  sheet.Screenshot("properties_programs");

  CHECK(Run("MWPROP32.exe 3,5").code == 0);
  sheet.Control(IDC_FIRST_AMOUNT + 1).SetText("45");
  sheet.Screenshot("properties_memory");
  sheet.Control(IDC_FIRST_AMOUNT + 2).SetText("");
  CHECK(Run("MWPROP32.exe 3 7").code == 0);
  sheet.Control(IDC_SMART_ANY).Send(BM_SETCHECK, BST_UNCHECKED);
  sheet.Screenshot("properties_smart");
  sheet.Press(IDOK);
  CHECK(first.Finish().code == 0);

  CHECK(ReadRegDword(HKEY_CURRENT_USER, JoinPath(eventmon::kCurrentKey, "PATCH.EXE"), "IsChecked") == 1u);
  constexpr char kResourceKey[] = R"(Software\Dynalith Inc\Mendwell\Resource Monitor)";
  CHECK(ReadRegDword(HKEY_CURRENT_USER, kResourceKey, "GDI Amount") == 45u);
  CHECK(ReadRegDword(HKEY_CURRENT_USER, kResourceKey, "User Amount") == 30u);
  CHECK(ReadIniString("mendwell.ini", "MWTASD32.DLL", "Monitor Any") == "0");
}

TEST_CASE("of starts at the same moment one shows the sheet, and the others hand it their pages") {
  for (const int starts : {2, 3}) {
    CAPTURE(starts);
    std::vector<std::unique_ptr<RunningProgram>> programs;
    for (int start = 0; start < starts; ++start) programs.push_back(std::make_unique<RunningProgram>("MWPROP32.exe 3 0"));
    const auto running = [&] { return std::ranges::count_if(programs, [](const auto& p) { return p->IsRunning(); }); };
    const Window sheet = WaitForWindow("Mendwell Properties");
    CHECK(WaitUntil([&] { return running() == 1; }));
    CHECK(CountWindows("MWProp32ExeClass") == 1);
    CHECK(CountWindows("#32770") == 1);
    sheet.Press(IDCANCEL);
    for (const auto& program : programs) CHECK(program->Finish().code == 0);
  }
}

TEST_CASE("fewer than two numbers, a library without the entry, or none, is told") {
  ExpectBoxes boxes({kLeaveOpen, IDOK});
  const RunningProgram noNumbers("MWPROP32.exe");
  const Window box = WaitForWindow("Mendwell Properties Launcher");
  CHECK(box.Shows("Invalid command line arguments used: ''."));
  box.Screenshot("properties_launcher");
  box.Close();
  CHECK(noNumbers.Finish().code == 0);
  boxes.Next();
  for (const std::string line : {"/3", "-, ,\t"}) {
    CHECK(Run("MWPROP32.exe " + line).code == 0);
    CHECK(boxes.Next().text == "Invalid command line arguments used: '" + line + "'.");
  }

  REQUIRE(CopyFileA(SuitePath("dllog.dll").c_str(), SuitePath("MWDESK.DLL").c_str(), FALSE));
  CHECK(Run("MWPROP32.exe 1 1").code == 0);
  CHECK(boxes.Next().text == "Unable to find LaunchPropertyDialog() in 'MWPROP.CPL'.");
  REQUIRE(RemoveFile(SuitePath("MWDESK.DLL")));
  CHECK(Run("MWPROP32.exe 1 1").code == 0);
  CHECK(boxes.Next().text ==
        "Problem encountered when starting the Properties dialog box.\n\nProperties not available.");
  CHECK(boxes.Seen().size() == 5);
}
