#include "agents/kit/agent_event.h"
#include "agents/mwmonhkw/launch_notice.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "testkit/testkit.h"

using namespace eventmon;
using namespace mw;
using namespace mw::test;
using namespace std::string_literals;

namespace {

COPYDATASTRUCT NoticeOf(std::string& data, size_t size = std::string::npos) {
  return {1234, std::min<DWORD>(size, data.size()), data.data()};
}

}  // namespace

TEST_CASE("a notice is read within its size, and gives the applet, the command and the program to try") {
  using Names = std::vector<std::string>;
  std::string applet = "C:\\W\\RUNDLL32.EXE\0control \"C:\\W\\main.cpl\",Mouse\0"s;
  CHECK(LaunchNotice::From(NoticeOf(applet)).Names() == Names{"Mouse", "control", "RUNDLL32.EXE"});
  CHECK(LaunchNotice::From(NoticeOf(applet, 8)).Names() == Names{"RUN"});
  std::string setup = "A:\\SETUP.EXE\0\"a:\\setup.exe\" /q\0"s;
  CHECK(LaunchNotice::From(NoticeOf(setup)).Names() == Names{"setup.exe"});

  for (const std::string name : {"a\\b", "a\" /zip=\"b"}) {
    WriteRegDword(HKEY_CURRENT_USER, JoinPath(kCurrentKey, name), kTickedValue, 1);
    CHECK_FALSE(IsTicked(name));
  }
}

TEST_CASE("the install monitor is started for a ticked program, unless it is ours or to be skipped once") {
  REQUIRE(CopyFileA(FixturePath("noting_instwatch.exe").c_str(), SuitePath("InstWatch.exe").c_str(), FALSE));
  const RunningProgram monitor("MWMONHKW.exe /START");
  const Window window = WaitForWindowOfClass(kWindowClass);
  REQUIRE(WaitUntil([] { return IsTicked("SETUP.EXE"); }));
  const auto launch = [&](DWORD processId, const std::string& path) {
    std::string data = path + '\0' + path + '\0';
    COPYDATASTRUCT notice = NoticeOf(data);
    notice.dwData = processId;
    CHECK(window.Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&notice)) == 1);
  };

  launch(1, "A:\\GAME.EXE");
  GlobalAddAtomA("Ignore_SETUP.EXE");
  launch(2, "A:\\SETUP.EXE");
  CHECK_FALSE(IgnoreAtomOf("SETUP.EXE"));
  launch(3, "A:\\SETUP.EXE");
  launch(4, SuitePath("SETUP.EXE"));
  launch(5, "A:\\SETUP.EXE");  // in the quiet period after that
  CHECK(Run("MWMONHKW.exe /CLOSE").code == 0);
  CHECK(monitor.Finish().code == 0);

  REQUIRE(WaitUntil([] { return IsFile(SuitePath("started.txt")); }));
  CHECK(ReadTestFile(SuitePath("started.txt"))
            .starts_with(R"(C:\Mendwell\InstWatch.Exe /PID="0000000003" /LAUNCH="SETUP.EXE", /showicon /automonitor )"
                         R"(/monitorchildren /REGKEY="HKCU\)"s +
                         kCurrentKey + "\\SETUP.EXE\"\n"));
}

TEST_CASE("the event monitor registers its own commands and one menu, and hands its sheet and settings on") {
  const std::string product = std::string(kAgentSettingsKey) + "\\Mendwell";
  const ScratchKey scratch(HKEY_LOCAL_MACHINE, product);
  for (const char* program : {"MwProp32.exe", "InstWatch.exe"}) {
    REQUIRE(CopyFileA(FixturePath("noting_instwatch.exe").c_str(), SuitePath(program).c_str(), FALSE));
  }
  CHECK(Run("MWMONHKW.exe /REGISTER").code == 0);
  const std::string event = product + "\\Events\\EventUndo";
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, event, "StartCmd") == "MWMONHKW.exe /START");
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, event, "CloseCmd") == "MWMONHKW.exe /CLOSE");
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, event, "PropertiesCmd") == "MWMONHKW.exe /SETTINGS");
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, event + "\\CurrentSchedule", "ScheduleUnits") == "Days");
  CHECK(ReadRegDword(HKEY_LOCAL_MACHINE, event + "\\CurrentSchedule", "ScheduleValue") == 7);
  CHECK(RegKey::Open(HKEY_LOCAL_MACHINE, product + "\\Menus\\Mendwell Menus\\Run Mendwell"));
  CHECK_FALSE(RegKey::Open(HKEY_LOCAL_MACHINE, product + "\\Menus\\Mendwell Menus\\Mendwell Properties"));
  CHECK_FALSE(FindWindowA(kWindowClass, nullptr));

  const std::string note = SuitePath("started.txt");
  DeleteFileA(note.c_str());
  const ScratchKey installed(HKEY_LOCAL_MACHINE, kInstalledKey);
  WriteRegString(HKEY_LOCAL_MACHINE, kInstalledKey, kSuiteFolderValue, "C:\\Mendwell");
  CHECK(Run("MWMONHKW.exe /PROPERTIES").code == 0);
  REQUIRE(WaitUntil([&] { return IsFile(note); }));
  CHECK(ReadTestFile(note).starts_with("C:\\Mendwell\\MwProp32.exe /3 /0\n"));
  DeleteFileA(note.c_str());
  CHECK(Run("MWMONHKW.exe /SETTINGS").code == 0);
  REQUIRE(WaitUntil([&] { return IsFile(note); }));
  CHECK(ReadTestFile(note).starts_with("C:\\Mendwell\\InstWatch.exe /SETTINGS\n"));

  CHECK(Run("MWMONHKW.exe /UNREGISTER").code == 0);
  CHECK_FALSE(RegKey::Open(HKEY_LOCAL_MACHINE, event));
}
