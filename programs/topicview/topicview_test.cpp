#include "programs/topicview/help_request.h"
#include "support/file.h"
#include "support/registry.h"
#include "support/suite.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;
using namespace topicview;

TEST_CASE("a command line names the file and the topic in one of two forms") {
  const std::pair<const char*, std::string> cases[] = {
      {"KP_ABC 120 X", "KP_ABCX.HLP 120"},
      {"KP_ABC  \t007\t X ", "KP_ABCX.HLP 007"},
      {"KP_ABC 120", "nothing"},
      {"APPS_HELP IDH_00042 ADV", "ADVAPPS_HELP.HLP 42"},
      {"APPS IDH_100", "APPS.HLP 100"},
      {"kp_abc 120 x", "kp_abc.HLP x"},
      {"A_B 12", "A_B.HLP "},
      {"APPS 12345", "nothing"},
      {"APPS_HELP", "nothing"},
  };
  for (const auto& [line, expected] : cases) {
    const auto request = ParseRequest(line);
    CHECK((request ? request->file + " " + request->topic : "nothing") == expected);
  }
}

TEST_CASE("the file is looked for below the program, then in the install folder, then on a CD") {
  const ScratchKey key(HKEY_LOCAL_MACHINE, kInstalledKey);
  const ScratchFolder own, installed;
  const SmallDrive cd('E', 256);
  using DriveType = UINT WINAPI(const char*);
  DriveType* const onlyEIsACd = [](const char* root)
                                    WINAPI -> UINT { return *root == 'E' ? DRIVE_CDROM : DRIVE_FIXED; };
  const ImportPatch drives("GetDriveTypeA", onlyEIsACd);
  const auto locate = [&] { return LocateHelpFile(own.Path(), "A.HLP"); };
  CHECK(locate() == own / "A.HLP");

  WriteTestFile(R"(E:\Mendwell\Advisor\A.HLP)", "help");
  CHECK(locate() == R"(E:\.\Mendwell\Advisor\A.HLP)");
  WriteRegString(key.Root(), key.Path(), "Mendwell CD Program Path", "\\Mendwell\\");
  CHECK(locate() == R"(E:\Mendwell\Advisor\A.HLP)");

  WriteRegString(key.Root(), key.Path(), "Mendwell Install Path", installed.Path() + "\\");
  for (const ScratchFolder* folder : {&installed, &own}) {
    const std::string path = folder->Write("Advisor\\A.HLP", "help");
    CHECK(locate() == path);
  }
}

TEST_CASE("the viewer is started on the topic") {
  REQUIRE(CopyFileA(FixturePath("fake_winhelp.exe").c_str(), SuitePath("winhelp.exe").c_str(), FALSE));
  for (const char* line : {"topicview.exe", "topicview.exe KP_ABC", "topicview.exe no topic"}) {
    CHECK(Run(line).code == 0);
  }
  CHECK_FALSE(IsFile(SuitePath("started.txt")));
  CHECK(Run("topicview.exe KP_ABC 120 X").code == 0);
  REQUIRE(WaitUntil([] { return IsFile(SuitePath("started.txt")); }));
  CHECK(ReadTestFile(SuitePath("started.txt")).starts_with("winhelp -n120 C:\\Mendwell\\KP_ABCX.HLP\n"));
}
