#include "interfaces/sentrix.h"

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

struct Product {
  Product() { Set("", "BasePath", FixturePath("scheduled\\")); }

  void Set(const std::string& below, const char* name, const std::string& text) const {
    WriteRegString(key.Root(), key / below, name, text);
  }
  void SetNumber(const char* name, DWORD number) const {
    WriteRegDword(key.Root(), key / "Events\\E\\CurrentSchedule", name, number);
  }

  // The arguments of the next start of the product's program.
  static std::string NextStart() {
    const std::string note = FixturePath("scheduled\\started.txt");
    REQUIRE(WaitUntil([&] { return IsFile(note); }));
    const std::string text = ReadTestFile(note);
    RemoveFile(note);
    return text.substr(text.find(' ') + 1, text.find('\n') - text.find(' ') - 1);
  }

  ScratchKey key{HKEY_LOCAL_MACHINE, JoinPath(sentrix::kSettingsKey, "Test")};
};

}  // namespace

TEST_CASE_FIXTURE(Product,
                  "a monitor is started, follows its schedule, and is stopped when the agent is asked to quit") {
  Set("Events\\E", "StartCmd", "scheduled_program.exe /go");
  Set("Events\\E", "CloseCmd", "scheduled_program.exe /halt");
  Set("Events\\E\\CurrentSchedule", "ScheduleType", "AsYouWork");
  const RunningProgram agent("Sentrix.exe");
  CHECK(NextStart() == "/go");
  for (const auto& [type, command] : {std::pair("Never", "/halt"), std::pair("AsYouWork", "/go")}) {
    Set("Events\\E\\CurrentSchedule", "ScheduleType", type);
    WaitForWindowOfClass("DLSentrixClass").Send(WM_TIMER);
    CHECK(NextStart() == command);
  }
  PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("MSG_UI"), 0, 0);
  CHECK(agent.Finish().code == 0);
  CHECK(NextStart() == "/halt");
}

TEST_CASE_FIXTURE(Product, "an event that is due runs once, and the tray menu starts its items") {
  Set("Events\\E", "ExecuteCmd", "scheduled_program.exe /due");
  Set("Events\\E\\CurrentSchedule", "ScheduleType", "Interval");
  Set("Events\\E\\CurrentSchedule", "ScheduleUnits", "Weeks");
  SetNumber("ScheduleValue", 2);
  Set("Menus\\Test Menus\\Run Test", "ITEMCMD", "scheduled_program.exe /menu");
  const RunningProgram agent("Sentrix.exe");
  CHECK(NextStart() == "/due");

  const Window window = WaitForWindowOfClass("DLSentrixClass");
  window.Send(WM_TIMER);
  PostMessageA(window.Get(), WM_APP, 1, WM_RBUTTONUP);
  const Window menu = WaitForWindowOfClass("#32768");
  menu.Screenshot("sentrix_menu");
  for (const WPARAM key : {VK_DOWN, VK_RETURN}) PostMessageA(menu.Get(), WM_KEYDOWN, key, 0);
  CHECK(NextStart() == "/menu");
}
