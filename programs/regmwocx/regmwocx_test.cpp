#include "programs/test_control/test_control.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

TEST_CASE("without a list there is one message and no dialog") {
  ExpectBoxes boxes;
  CHECK(Run("regmwocx.exe").code == 0);
  CHECK(boxes.Next().text == "No commandline file specified.");
  CHECK(Run("regmwocx.exe none.ini").code == 0);
  const Box box = boxes.Next();
  CHECK(box.title == "Kestrelle Register Server");
  CHECK(box.text == "Commandline file: none.ini is missing.");
}

TEST_CASE("a control is registered although those before it are missing or fail") {
  WriteTestFile(SuitePath("broken.ocx"), "no control");
  WriteTestFile(SuitePath("a real control.ocx"), ReadTestFile(FixturePath("test_control.dll")));
  WriteTestFile(SuitePath("list.ini"), "[OcxFiles]\r\n1=gone.ocx\r\n2=\r\n3=broken.ocx\r\n4=a real control.ocx\r\n");
  ExpectBoxes boxes({kLeaveOpen, IDOK});
  const RunningProgram program("regmwocx.exe list.ini");
  CHECK(boxes.Next().text == "Ocx: C:\\Mendwell\\gone.ocx does not exist. Failed to register the control.");
  const Window box = WaitForWindow("Kestrelle Register Server");
  const Window progress(GetWindow(box.Get(), GW_OWNER));
  CHECK(progress.Shows("Kestrelle Controls registration is in progress."));
  SetWindowPos(box.Get(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  progress.Screenshot("regmwocx");
  box.Close();

  CHECK(boxes.Next().text == "Failed to register '" + ShortPath(SuitePath("broken.ocx")) + "'.");
  CHECK(program.Finish().code == 1);
  CHECK(boxes.Seen().size() == 2);
  CHECK(LongPath(ReadRegString(HKEY_CLASSES_ROOT, kBrowserServerKey, "").value()) == SuitePath("a real control.ocx"));
}

TEST_CASE("each line is registered once, also where two lines have one key") {
  for (const char* name : {"first.ocx", "second.ocx"}) {
    WriteTestFile(SuitePath(name), ReadTestFile(FixturePath("test_control.dll")));
  }
  WriteTestFile(SuitePath("same.ini"), "[OcxFiles]\r\ncontrol=first.ocx\r\nCONTROL = second.ocx\r\n");
  CHECK(Run("regmwocx.exe same.ini").code == 1);
  CHECK(LongPath(ReadRegString(HKEY_CLASSES_ROOT, kBrowserServerKey, "").value()) == SuitePath("second.ocx"));
}

TEST_CASE("a registration program that is missing or cannot run ends the list") {
  WriteTestFile(SuitePath("twice.ini"), "[OcxFiles]\r\n1=twice.ini\r\n2=twice.ini\r\n");
  // Moved, not deleted: a deletion would first clear the read-only attribute of a copy that all test machines share.
  REQUIRE(MoveFileA(JoinPath(SystemFolder(), "regsvr32.exe").c_str(), "regsvr32.moved"));
  ExpectBoxes boxes;
  CHECK(Run("regmwocx.exe twice.ini").code == 1);
  CHECK(boxes.Next().text == "Regsvr32 program does not exist. Failed to register the controls.");

  WriteTestFile(SuitePath("regsvr32.exe"), "");
  CHECK(Run("regmwocx.exe twice.ini").code == 1);
  CHECK(boxes.Next().text.starts_with("Failed to register"));
  CHECK(boxes.Seen().size() == 2);
}
