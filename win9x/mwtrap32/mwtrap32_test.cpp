#include "win9x/mwtrap32/mwtrap32.h"

#include "interfaces/dlkernel.h"
#include "interfaces/mw_wd32.h"
#include "support/file.h"
#include "support/text.h"
#include "support/window.h"
#include "testkit/testkit.h"
#include "win9x/mwtrap32/editor_fixture.h"
#include "win9x/mwtrap32/interceptor.h"

using namespace mw;
using namespace mw::test;

namespace {

class Editor {
 public:
  Editor() { Saves(); }  // by then it has taken a message, and with that the interceptor

  DWORD Id() const { return program_.Id(); }
  void Post(UINT message, WPARAM wParam = 0) const { PostMessageA(window_.Get(), message, wParam, 0); }

  // From then on the messages go to the window of a second thread.
  void OpenWorker() {
    Post(editor::kOpenWorker);
    window_ = WaitForWindowOfClass(editor::kWorkerClass);
  }
  int ExitCode() const { return program_.Finish().code; }

  bool Saves(UINT message = editor::kWrite) const {
    static int count = 0;
    Post(message, ++count);
    const auto saved = [] { return IsFile(Format("C:\\Work\\%d.txt", count)); };
    return WaitUntil([&] { return saved() || !program_.IsRunning(); }) && saved();
  }

 private:
  RunningProgram program_{FixturePath("editor.exe")};
  Window window_ = WaitForWindowOfClass(editor::kClass);
};

struct Watcher {
  ~Watcher() {
    window.Close();
    CHECK(program.Finish().code == 0);
  }

  RunningProgram program{"MW_WD32.EXE"};
  Window window = WaitForWindowOfClass(kWatcherWindow);
};

// For the tests in which this program loads the interceptor itself.
struct OwnDriver {
  explicit OwnDriver(const std::string& file) { WriteTestFile(FixturePath(kKernelDriver), ReadTestFile(file)); }
  ~OwnDriver() { RemoveFile(FixturePath(kKernelDriver)); }
};

class Recorder : CustomWindow {
 public:
  Recorder() { Create({.className = kWatcherWindow}); }
  std::vector<CrashReport> reports;

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_COPYDATA) return CustomWindow::OnMessage(message, wParam, lParam);
    reports.push_back(*static_cast<CrashReport*>(reinterpret_cast<COPYDATASTRUCT*>(lParam)->lpData));
    return kRescueThread;
  }
};

std::string StartOfSystemFilter() {
  return {SystemCall<char>("kernelbase.dll", "UnhandledExceptionFilter"), win9x::trap::kJumpSize};
}

}  // namespace

// These two come first: a driver that has once listened stays in every process that it has entered.
TEST_CASE("one listener passes the driver's notice to the watcher, and the answer back") {
  const OwnDriver driver(FixturePath("noticing_driver.dll"));
  const Recorder watcher;
  CHECK(InitLib(0, 99) == TrapResult::NoCallGate);
  EnableTrap(TRUE);
  EnableTrap(TRUE);
  REQUIRE(WaitUntil([&] { return !watcher.reports.empty(); }));
  CHECK(watcher.reports[0].threadId == 22);
  CHECK(DeInitLib() == TrapResult::Done);
  CHECK(ReadTestFile("C:\\Work\\driver.txt") == "listen\nreply 11 1 99\nunlisten\n");
}

TEST_CASE("after initialising twice, the system's function is restored as it was") {
  CHECK(InitLib(0, 0) == TrapResult::DriverNotOpened);
  const OwnDriver driver(SuitePath(kKernelDriver));
  const std::string before = StartOfSystemFilter();
  CHECK(InitLib(0, 0) == TrapResult::Done);
  CHECK(InitLib(0, 0) == TrapResult::Done);
  CHECK(StartOfSystemFilter() != before);
  CHECK(DeInitLib() == TrapResult::Done);
  CHECK(StartOfSystemFilter() == before);
}

TEST_CASE_FIXTURE(Watcher, "a crashed program is reported and rescued, again and again, and still saves its work") {
  ExpectBoxes boxes({IDYES});
  const Editor editor;
  const std::pair<UINT, std::string> crashes[] = {{editor::kViolateAccess, "an access violation"},
                                                  {editor::kOverflowStack, "a stack overflow"},
                                                  {editor::kRaise, "E0001234"}};
  for (const auto& [message, cause] : crashes) {
    editor.Post(message, 0xE0001234);
    const std::string text = boxes.Next().text;
    CHECK_MESSAGE((text.starts_with("editor.exe") && text.find(cause) != std::string::npos), text);
    REQUIRE(editor.Saves());
  }
  editor.Post(WM_CLOSE);
  CHECK(editor.ExitCode() == 0);
}

TEST_CASE_FIXTURE(Watcher, "a thread whose stack overflows again and again is asked each time, and rescued each time") {
  ExpectBoxes boxes({IDYES});
  for (const bool inWorker : {false, true}) {
    CAPTURE(inWorker);
    Editor editor;
    if (inWorker) editor.OpenWorker();
    const std::pair<UINT, std::string> crashes[] = {{editor::kOverflowStack, "a stack overflow"},
                                                    {editor::kOverflowStack, "a stack overflow"},
                                                    {editor::kOverflowStack, "a stack overflow"},
                                                    {editor::kViolateAccess, "an access violation"},
                                                    {editor::kOverflowStack, "a stack overflow"}};
    for (const auto& [message, cause] : crashes) {
      editor.Post(message);
      const std::string text = boxes.Next().text;
      CHECK_MESSAGE(text.find(cause) != std::string::npos, text);
      REQUIRE(editor.Saves());
    }
    editor.Post(WM_CLOSE);
    CHECK(editor.ExitCode() == 0);
  }
}

TEST_CASE_FIXTURE(Watcher, "with the other answer the program ends quietly") {
  ExpectBoxes boxes({kLeaveOpen});
  const Editor editor;
  editor.Post(editor::kViolateAccess);
  const Window question = WaitForWindow(boxes.Next().title);
  question.Screenshot("crash_question");
  question.Press(IDNO);
  CHECK(static_cast<DWORD>(editor.ExitCode()) == EXCEPTION_ACCESS_VIOLATION);
}

TEST_CASE("an exception that is not trapped reaches the program's own filter") {
  std::optional<Watcher> watcher(std::in_place);
  const Editor editor;
  SUBCASE("its code is excluded") { editor.Post(editor::kRaise, STATUS_NO_MEMORY); }
  SUBCASE("the watcher has ended") {
    watcher.reset();
    editor.Post(editor::kViolateAccess);
  }
  CHECK(editor.ExitCode() == editor::kOwnFilterExit);
}

TEST_CASE("a hung program is unlocked") {
  const OwnDriver driver(SuitePath(kKernelDriver));
  REQUIRE(InitLib(0, 0) == TrapResult::Done);
  EnableTrap(TRUE);
  const Editor editor;
  REQUIRE(editor.Saves(editor::kHang));
  Sleep(500);  // from writing the file into its endless loop
  CHECK(UnlockApp32(0x7FFFFFF0) == 0);
  CHECK(UnlockApp32(editor.Id()) != 0);
  CHECK(editor.Saves());
  DeInitLib();
}

TEST_CASE("mwloop32's loop keeps a program's window working, and ends it with 0") {
  const Editor editor;
  editor.Post(editor::kLand);
  CHECK(editor.Saves());
  editor.Post(WM_CLOSE);
  CHECK(editor.ExitCode() == 0);
}
