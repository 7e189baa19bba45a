#include "agents/kit/agent_event.h"
#include "agents/mwmonhkw/launch_notice.h"
#include "interfaces/agent_libraries.h"
#include "interfaces/instwatch.h"
#include "support/file.h"
#include "support/path.h"
#include "support/process.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/system.h"
#include "testkit/bench.h"
#include "testkit/testkit.h"

using namespace eventmon;
using namespace mw;
using namespace mw::test;
using namespace std::string_literals;

namespace {

COPYDATASTRUCT NoticeOf(std::string& data, size_t size = std::string::npos) {
  return {1234, std::min<DWORD>(size, data.size()), data.data()};
}

// Installs the launch hook as the event monitor does, for a test that has no event monitor or plays one itself.
class OwnHook {
 public:
  OwnHook() {
    const auto tell = FindExport<decltype(SetHHook)>(library_.Get(), "SetHHook");
    const auto procedure = FindExport<decltype(CBTProc)>(library_.Get(), "CBTProc");
    REQUIRE((tell && procedure));
    tell(nullptr);
    hook_ = SetWindowsHookExA(WH_CBT, procedure, library_.Get(), 0);
    REQUIRE(hook_);
    tell(hook_);
  }
  OwnHook(const OwnHook&) = delete;
  OwnHook& operator=(const OwnHook&) = delete;
  ~OwnHook() { UnhookWindowsHookEx(hook_); }

 private:
  Module library_{LoadLibraryA("mwmonhkw.dll")};
  HHOOK hook_ = nullptr;
};

// A window of the event monitor's class on a thread of its own, which answers each notice with `answer`, or, without
// one, never handles a message until it goes.
class PlayedMonitor {
 public:
  explicit PlayedMonitor(std::optional<LRESULT> answer) : answer_(answer) {
    const WNDCLASSA monitorClass{.lpfnWndProc = Answer, .lpszClassName = kWindowClass};
    REQUIRE(RegisterClassA(&monitorClass));
    thread_ = StartThread([this] {
      const HWND window = CreateWindowA(kWindowClass, "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
      SetWindowLongA(window, GWL_USERDATA, reinterpret_cast<LONG>(this));
      if (!answer_) WaitForSingleObject(release_.Get(), INFINITE);
      MSG message{};
      while (answer_ && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
      DestroyWindow(window);
    });
    REQUIRE(WaitUntil([] { return FindWindowA(kWindowClass, nullptr) != nullptr; }));
  }
  PlayedMonitor(const PlayedMonitor&) = delete;
  PlayedMonitor& operator=(const PlayedMonitor&) = delete;
  ~PlayedMonitor() {
    SetEvent(release_.Get());
    PostMessageA(FindWindowA(kWindowClass, nullptr), WM_QUIT, 0, 0);
    JoinThread(thread_.Get());
    UnregisterClassA(kWindowClass, nullptr);
  }

 private:
  static LRESULT CALLBACK Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* played = reinterpret_cast<const PlayedMonitor*>(GetWindowLongA(window, GWL_USERDATA));
    if (message == WM_COPYDATA && played) return played->answer_.value_or(0);
    return DefWindowProcA(window, message, wParam, lParam);
  }

  std::optional<LRESULT> answer_;
  Handle release_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  Handle thread_;
};

constexpr char kSetup[] = "C:\\Work\\SETUP.EXE";

// How long a ticked program takes to its first window and its end.
double StartOfSetup() {
  return Milliseconds([] { StartCommand(kSetup)->Wait(); }, 1);
}

}  // namespace

TEST_CASE("a ticked program that no install monitor is started for goes on as quickly as without the hook") {
  REQUIRE(CopyFileA(FixturePath("window_tool.exe").c_str(), kSetup, FALSE));
  WriteRegDword(HKEY_CURRENT_USER, JoinPath(kCurrentKey, "SETUP.EXE"), kTickedValue, 1);
  const double unhooked = StartOfSetup();
  // A program that is held waits 20 seconds at least; one that is not, as long as without the hook give or take load.
  const auto isQuick = [&](double hooked) { return hooked < 2 * unhooked + 8000; };

  struct Played {
    std::string monitor;
    bool isRunning;
    std::optional<LRESULT> answer;  // none: it does not answer
  };
  const Played playedMonitors[] = {
      {"an event monitor that is not running", false, std::nullopt},
      {"an event monitor that no longer answers", true, std::nullopt},
      {"an event monitor for which it was unticked meanwhile", true, launch_hook::kNoticeTaken}};
  for (const Played& played : playedMonitors) {
    CAPTURE(played.monitor);
    std::optional<PlayedMonitor> monitor;
    if (played.isRunning) monitor.emplace(played.answer);
    if (played.isRunning && !played.answer) {
      const auto isHung = SystemCall<BOOL WINAPI(HWND)>("USER32.DLL", "IsHungAppWindow");
      REQUIRE((isHung != nullptr));
      REQUIRE(WaitUntil([&] { return isHung(FindWindowA(kWindowClass, nullptr)); }));
    }
    const OwnHook hook;
    CHECK(isQuick(StartOfSetup()));
  }

  const RunningProgram monitor("MWMONHKW.exe /START");
  const Window window = WaitForWindowOfClass(kWindowClass);
  const std::string instWatch = SuitePath("InstWatch.exe");
  DeleteFileA(SuitePath("started.txt").c_str());
  struct Stage {
    std::string why;
    std::function<void()> set;
  };
  const Stage stages[] = {
      {"InstWatch is missing", [&] { DeleteFileA(instWatch.c_str()); }},
      {"InstWatch cannot start", [&] { WriteTestFile(instWatch, "no program"); }},
      {"InstWatch ends without attaching",
       [&] {
         REQUIRE(CopyFileA(FixturePath("attaching_instwatch.exe").c_str(), instWatch.c_str(), FALSE));
         WriteTestFile("C:\\Work\\refuse.txt", "");
       }},
      {"it starts in the quiet period after a ticked program of the suite",
       [&] {
         REQUIRE(CopyFileA(FixturePath("noting_instwatch.exe").c_str(), instWatch.c_str(), FALSE));
         std::string data = SuitePath("SETUP.EXE") + '\0' + SuitePath("SETUP.EXE") + '\0';
         COPYDATASTRUCT notice = NoticeOf(data);
         window.Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&notice));
       }},
  };
  for (const Stage& stage : stages) {
    CAPTURE(stage.why);
    stage.set();
    CHECK(isQuick(StartOfSetup()));
  }
  CHECK_FALSE(IsFile(SuitePath("started.txt")));
  CHECK(Run("MWMONHKW.exe /CLOSE").code == 0);
  CHECK(monitor.Finish().code == 0);
}

TEST_CASE("a ticked program that the install monitor is started for is held until it is watched") {
  DeleteFileA("C:\\Work\\refuse.txt");
  REQUIRE(CopyFileA(FixturePath("window_tool.exe").c_str(), kSetup, FALSE));
  WriteRegDword(HKEY_CURRENT_USER, JoinPath(kCurrentKey, "SETUP.EXE"), kTickedValue, 1);
  REQUIRE(CopyFileA(FixturePath("attaching_instwatch.exe").c_str(), SuitePath("InstWatch.exe").c_str(), FALSE));
  const RunningProgram monitor("MWMONHKW.exe /START");
  WaitForWindowOfClass(kWindowClass).Send(WM_NULL);

  const RunningProgram setup(kSetup);
  const Window watch = WaitForWindowOfClass(instwatch::kWindowClass);
  Sleep(1000);  // a program that is let go makes its window and ends by then
  CHECK(setup.IsRunning());
  WriteTestFile("C:\\Work\\attach.txt", "");
  CHECK(setup.Finish().code == 0);
  watch.WaitUntilGone();
  CHECK(Run("MWMONHKW.exe /CLOSE").code == 0);
  CHECK(monitor.Finish().code == 0);
}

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
  // The answer says whether the install monitor was started.
  const auto launch = [&](DWORD processId, const std::string& path, LRESULT answer) {
    std::string data = path + '\0' + path + '\0';
    COPYDATASTRUCT notice = NoticeOf(data);
    notice.dwData = processId;
    CHECK(window.Send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&notice)) == answer);
  };

  launch(1, "A:\\GAME.EXE", launch_hook::kNoticeTaken);
  GlobalAddAtomA("Ignore_SETUP.EXE");
  launch(2, "A:\\SETUP.EXE", launch_hook::kNoticeTaken);
  CHECK_FALSE(IgnoreAtomOf("SETUP.EXE"));
  launch(3, "A:\\SETUP.EXE", launch_hook::kWatchStarted);
  launch(4, SuitePath("SETUP.EXE"), launch_hook::kNoticeTaken);
  launch(5, "A:\\SETUP.EXE", launch_hook::kNoticeTaken);  // in the quiet period after that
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
