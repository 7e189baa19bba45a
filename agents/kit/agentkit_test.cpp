// The agent kit, through a sample monitor that is built on it.
#include <algorithm>

#include "agents/kit/agent_program.h"
#include "agents/kit/alert_ids.h"
#include "agents/kit/monitor.h"
#include "support/file.h"
#include "support/instance_lock.h"
#include "support/registry.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;
using Lines = std::vector<std::string>;

namespace {

const std::string kMonitor = FixturePath("monitor\\sample_monitor.exe");
const std::string kProduct = std::string(kAgentSettingsKey) + "\\Mendwell";
const std::string kEvent = kProduct + "\\Events\\SampleMon";
const std::string kDefault = kEvent + "\\DefaultSchedule";
const std::string kCurrent = kEvent + "\\CurrentSchedule";
constexpr char kSettings[] = "Software\\Sample Monitor";

std::optional<std::string> Text(const std::string& key, const char* name) {
  return ReadRegString(HKEY_LOCAL_MACHINE, key, name);
}
std::optional<DWORD> Number(const std::string& key, const char* name) {
  return ReadRegDword(HKEY_LOCAL_MACHINE, key, name);
}
bool KeyExists(const std::string& key) { return RegKey::Open(HKEY_LOCAL_MACHINE, key).has_value(); }

int CountWindows(const std::string& className) {
  return std::ranges::count_if(TopWindows(), [&](const Window& window) { return window.ClassName() == className; });
}

int CountAlerts() {
  return std::ranges::count_if(TopWindows(), [](const Window& window) { return window.ClassName() == "#32770"; });
}

}  // namespace

TEST_CASE("a switch is a whole token, in any case") {
  CHECK(HasSwitch("  /x  /stop", "/STOP"));
  for (const char* line : {"", "/STOPS", "x/STOP", "\"/STOP\""}) CHECK_FALSE(HasSwitch(line, "/STOP"));
}

TEST_CASE("a path splits into drive, folder, name and extension") {
  const auto split = [](const std::string& path) {
    const PathParts parts = SplitPathParts(path);
    return Lines{parts.drive, parts.folder, parts.name, parts.extension};
  };
  CHECK(split("C:\\a.b/c.d.exe") == Lines{"C:", "\\a.b/", "c.d", ".exe"});
  CHECK(split("\\\\server\\x.y\\name") == Lines{"", "\\\\server\\x.y\\", "name", ""});
  CHECK(split(std::string(300, 'n')) == Lines{"", "", std::string(255, 'n'), ""});
}

TEST_CASE("registration writes the tree, and only /REGISTER resets what Sentrix maintains") {
  const ScratchKey product(HKEY_LOCAL_MACHINE, kProduct);
  REQUIRE(Run(kMonitor + " /register").code == 0);
  CHECK(Text(kProduct, "BasePath") == "C:\\Tests\\monitor\\");
  CHECK(Number(kProduct, "Version") == 0x20000);
  CHECK(Text(kProduct + "\\Menus\\Mendwell Menus\\Mendwell Properties", "ITEMCMD") == "MWPROP32.EXE 1 1");
  CHECK(Text(kEvent, "Description") == "Watches samples.");
  CHECK(Text(kEvent, "EventIcon") == "sample_monitor.exe,0");
  CHECK(Text(kEvent, "StartCmd") == "sample_monitor.exe ");
  CHECK(Text(kEvent, "CloseCmd") == "sample_monitor.exe /STOP");
  CHECK_FALSE(Text(kEvent, "ExecuteCmd"));
  CHECK(Number(kDefault, "EF_AllowAsYouWork") == 1);
  CHECK(Number(kCurrent, "LFT_Year") == 1601);
  CHECK(RegKey::Open(HKEY_LOCAL_MACHINE, kDefault)->Values().size() == 19);
  CHECK(RegKey::Open(HKEY_LOCAL_MACHINE, kCurrent)->Values().size() == 19);

  for (const std::string& key : {kDefault, kCurrent}) {
    WriteRegDword(HKEY_LOCAL_MACHINE, key, "ScheduleValue", 3);
    WriteRegDword(HKEY_LOCAL_MACHINE, key, "SSA_Year", 1997);
  }
  RegKey::Create(HKEY_LOCAL_MACHINE, kCurrent)->DeleteValue("ScheduleUnits");
  Run(kMonitor + " /UPDATE");
  CHECK(Number(kDefault, "ScheduleValue") == 80);
  CHECK(Number(kDefault, "SSA_Year") == 1997);
  CHECK(Number(kCurrent, "ScheduleValue") == 3);
  CHECK(Text(kCurrent, "ScheduleUnits") == "Hours");

  Run(kMonitor + " /REGISTER");
  CHECK(Number(kCurrent, "ScheduleValue") == 80);
  CHECK(Number(kDefault, "SSA_Year") > 1997);
}

TEST_CASE("the product's key goes with its last event") {
  const ScratchKey product(HKEY_LOCAL_MACHINE, kProduct);
  constexpr AgentEventSpec kOther = {"Other", "Other", "Other", 1};
  RegisterAgentEvent(kOther, nullptr, ExistingSchedule::Keep);
  Run(kMonitor + " /REGISTER /UNREGISTER");
  CHECK_FALSE(KeyExists(kEvent));
  CHECK(KeyExists(kProduct + "\\Menus"));
  UnregisterAgentEvent(kOther);
  CHECK_FALSE(KeyExists(kProduct));
  CHECK(KeyExists(kAgentSettingsKey));
}

TEST_CASE("/STOP with no instance running ends") { CHECK(Run(kMonitor + " /STOP").code == 0); }

TEST_CASE("one instance monitors, reloads, raises one alert at a time and stops") {
  const ScratchKey settings(HKEY_CURRENT_USER, kSettings);
  const RunningProgram monitor(kMonitor);
  const Window hidden = WaitForWindowOfClass("Sample_Monitor");
  CHECK(Run(kMonitor).code == 0);

  WriteRegString(HKEY_CURRENT_USER, kSettings, "Findings", "low,lower");
  hidden.Send(WM_TIMER, kMonitorTimerId);
  CHECK(CountAlerts() == 0);
  Run(kMonitor + " /UPDATE");
  hidden.Send(WM_TIMER, kMonitorTimerId);
  hidden.Send(WM_TIMER, kMonitorTimerId);
  CHECK(CountAlerts() == 1);

  const Window alert = WaitForWindow("Sample Alert");
  CHECK(alert.Control(IDC_ALERT_LIST).ListLines() == Lines{"low", "lower"});
  alert.Press("Fix");
  CHECK(WaitUntil([] { return ReadRegDword(HKEY_CURRENT_USER, kSettings, "Button") == 1006; }));
  alert.Press(IDC_ALERT_PROPERTIES);
  const std::string note = FixturePath("monitor\\started.txt");
  REQUIRE(WaitUntil([&] { return IsFile(note); }));
  CHECK(ReadTestFile(note) == "C:\\Tests\\monitor\\MWPROP32.EXE 3 5\nC:\\Tests\\monitor");
  alert.Press(IDC_ALERT_CLOSE);
  alert.WaitUntilGone();

  hidden.Send(WM_TIMER, kMonitorTimerId);
  CHECK(CountAlerts() == 1);
  Run(kMonitor + " /STOP");
  CHECK(monitor.Finish().code == 0);
}

TEST_CASE("of the agents started at the same moment one runs, and it is the one that the next start reaches") {
  struct Agent {
    std::string start;
    const char* windowClass;
    std::string stop;
  };
  const ScratchKey product(HKEY_LOCAL_MACHINE, kProduct);  // with no event for Sentrix to start
  const Agent agents[] = {{"Sentrix.exe", "DLSentrixClass", ""},
                          {kMonitor, "Sample_Monitor", kMonitor + " /STOP"},
                          {"ResWatch.exe", "MW_Resource_Monitor_6", "ResWatch.exe /STOP"},
                          {"MWDskmon.exe", "MW_Disk_Monitor_6", "MWDskmon.exe /STOP"},
                          {"mwsmtmon.exe", "MW_SMART_DRIVE", "mwsmtmon.exe /STOP"},
                          {"MWMONHKW.exe /START", "DLHookLA", "MWMONHKW.exe /CLOSE"}};
  for (const Agent& agent : agents) {
    for (const int starts : {2, 3}) {
      CAPTURE(agent.start);
      CAPTURE(starts);
      std::vector<std::unique_ptr<RunningProgram>> programs;
      for (int start = 0; start < starts; ++start) programs.push_back(std::make_unique<RunningProgram>(agent.start));
      const auto running = [&] {
        return std::ranges::count_if(programs, [](const auto& p) { return p->IsRunning(); });
      };
      CHECK(WaitUntil([&] { return running() <= 1 && CountWindows(agent.windowClass) == 1; }));
      CHECK(running() == 1);
      CHECK(CountWindows(agent.windowClass) == 1);
      if (agent.start == kMonitor) {  // the one whose settings show
        const ScratchKey settings(HKEY_CURRENT_USER, kSettings);
        WriteRegString(HKEY_CURRENT_USER, kSettings, "Findings", "low");
        CHECK(Run(kMonitor + " /UPDATE").code == 0);
        WaitForWindowOfClass(agent.windowClass).Send(WM_TIMER, kMonitorTimerId);
        CHECK(CountAlerts() == 1);
      }
      if (agent.stop.empty()) {
        WaitForWindowOfClass(agent.windowClass).Close();
      } else {
        CHECK(Run(agent.stop).code == 0);
      }
      for (const auto& program : programs) program->Finish();
    }
  }
}

TEST_CASE("an agent that ended while it was starting keeps no other from starting") {
  // A thread that ends while it owns a mutex leaves it abandoned, as a program that is ended then does.
  JoinThread(StartThread([] { CreateMutexA(nullptr, TRUE, InstanceMutexName("Sample_Monitor").c_str()); }).Get());
  const RunningProgram monitor(kMonitor);
  CHECK(WaitForWindowOfClass("Sample_Monitor").Exists());
  CHECK(Run(kMonitor + " /STOP").code == 0);
  CHECK(monitor.Finish().code == 0);
}

TEST_CASE("a second start gives up on an instance that does not answer") {
  // The window of the instance lives on a thread that never handles a message until it is released.
  const Handle release(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  const WNDCLASSA monitorClass{.lpfnWndProc = DefWindowProcA, .lpszClassName = "Sample_Monitor"};
  REQUIRE(RegisterClassA(&monitorClass));
  const Handle thread = StartThread([&] {
    const HWND hung = CreateWindowA("Sample_Monitor", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    WaitForSingleObject(release.Get(), INFINITE);
    DestroyWindow(hung);
  });
  REQUIRE(WaitUntil([] { return FindWindowA("Sample_Monitor", nullptr) != nullptr; }));
  CHECK(Run(kMonitor + " /STOP").code == 0);
  SetEvent(release.Get());
  JoinThread(thread.Get());
  UnregisterClassA("Sample_Monitor", nullptr);
}

TEST_CASE("a monitor without its resources says so, registers and ends") {
  const ScratchKey product(HKEY_LOCAL_MACHINE, kProduct);
  const ScratchFolder folder;
  ExpectBoxes boxes;
  CHECK(Run(folder.Write("alone.exe", ReadTestFile(kMonitor))).code == 0);
  CHECK(boxes.Next().text == "Error: Unable to load sample_resources.dll.  Please Reinstall Mendwell");
  CHECK(Text(kEvent, "DisplayName") == "Sample Monitor");
  CHECK_FALSE(Text(kEvent, "Description"));
}
