// Every program of the suite, started as a user or a careless script would: without arguments, with wrong ones, and
// with a library that it needs taken out of its folder. None may crash or hang, and each says what it should.
#include <algorithm>
#include <cstring>

#include "support/command_line.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

// Long enough for a program to start under the slowest of our machines; a program that shows nothing by then and has
// not ended runs on in the background.
constexpr DWORD kQuiet = 8'000;
// The exit code with which the loader refuses a program whose imported library is missing.
constexpr DWORD kLibraryNotFound = 0xC0000135;

// A program that runs on until its hidden window of that class is closed.
constexpr char kClosedBy[] = "closing ";

// How a program is to answer. Texts are compared whole; several boxes are parted by " | ".
struct Expected {
  std::string boxes;          // the texts of the message boxes, one after the other
  std::string window;         // the title of a window that stays open until it is closed
  std::optional<DWORD> code;  // how it ends, when it ends by itself
  std::string stop;           // the arguments that end one that runs on in the background
};

Expected Boxes(std::string texts, DWORD code = 0) { return {.boxes = std::move(texts), .code = code}; }
Expected Shows(std::string title) { return {.window = std::move(title)}; }
Expected Ends(DWORD code) { return {.code = code}; }
Expected RunsUntil(std::string stop) { return {.stop = std::move(stop)}; }
Expected Refused() { return {.code = kLibraryNotFound}; }

struct Case {
  const char* program;
  const char* arguments;
  const char* missing;  // a library that is taken out of the suite's folder, if any
  Expected expected;
  int answer = IDCANCEL;  // to every box; a box without that button gets OK
};

std::string Describe(const Expected& outcome) {
  std::vector<std::string> parts;
  if (!outcome.boxes.empty()) parts.push_back("boxes: " + outcome.boxes);
  if (!outcome.window.empty()) parts.push_back("window: " + outcome.window);
  if (!outcome.stop.empty()) parts.push_back("runs until " + outcome.stop);
  if (outcome.code) parts.push_back(Format("ends with %lX", *outcome.code));
  return Join(parts, "; ");
}

// The visible top-level windows of other processes that are not message boxes.
std::vector<HWND> OtherWindows() {
  std::vector<HWND> windows;
  for (const Window& window : TopWindows()) {
    DWORD process = 0;
    GetWindowThreadProcessId(window.Get(), &process);
    // As the test kit knows a message box: a dialog with an icon and a text of those numbers.
    const bool isBox =
        window.ClassName() == "#32770" && GetDlgItem(window.Get(), 0x440) && GetDlgItem(window.Get(), 0xFFFF);
    // Wine's own tray comes with the first icon.
    const bool isTray = window.ClassName() == "__winex11_standalone_tray";
    if (process != GetCurrentProcessId() && window.IsVisible() && !isBox && !isTray) windows.push_back(window.Get());
  }
  return windows;
}

// Takes a library out of the suite's folder for as long as it lives.
class Missing {
 public:
  explicit Missing(const char* library) : path_(library ? SuitePath(library) : "") {
    if (library) REQUIRE(MoveFileA(path_.c_str(), (path_ + ".away").c_str()));
  }
  Missing(const Missing&) = delete;
  Missing& operator=(const Missing&) = delete;
  ~Missing() {
    if (!path_.empty()) MoveFileA((path_ + ".away").c_str(), path_.c_str());
  }

 private:
  std::string path_;
};

Expected Observe(const Case& given) {
  const Missing missing(given.missing);
  const std::vector<HWND> earlier = OtherWindows();
  const auto newWindows = [&] {
    std::vector<HWND> windows = OtherWindows();
    std::erase_if(windows, [&](HWND window) { return std::ranges::count(earlier, window) > 0; });
    return windows;
  };
  ExpectBoxes boxes({given.answer});
  Expected seen;
  {
    const std::string program = QuoteIfNeeded(SuitePath(given.program));
    const RunningProgram running(program + (*given.arguments ? " " : "") + given.arguments);
    WaitUntil([&] { return !running.IsRunning() || !boxes.Seen().empty() || !newWindows().empty(); }, kQuiet);
    if (!running.IsRunning() && boxes.Seen().empty()) {
      WaitUntil([&] { return !newWindows().empty(); }, given.expected.window.empty() ? 0 : kQuiet);
    }
    for (HWND window : newWindows()) {
      // The host adds the page's title after a dash once the page is there.
      const std::string title = Window(window).Text();
      seen.window = title.empty() ? "(no title)" : title.substr(0, title.find(" - "));
      Window(window).Screenshot(std::string("every_program_") + given.program);
      Window(window).Close();
      Window(window).WaitUntilGone();
    }
    if (given.expected.stop.empty() && seen.window.empty()) {
      // Work such as building a database may take longer than the quiet time; only a hang outlasts the patience.
      WaitUntil([&] { return !running.IsRunning() || !boxes.Seen().empty(); });
    }
    if (running.IsRunning() && boxes.Seen().empty() && seen.window.empty()) {
      seen.stop = given.expected.stop.empty() ? "nothing" : given.expected.stop;
      if (given.expected.stop.starts_with(kClosedBy)) {
        PostMessageA(FindWindowA(given.expected.stop.c_str() + strlen(kClosedBy), nullptr), WM_CLOSE, 0, 0);
      } else if (!given.expected.stop.empty()) {
        Run(program + " " + given.expected.stop);
      }
      if (!WaitUntil([&] { return !running.IsRunning(); }, kQuiet)) TerminateProcess(running.Get(), 1);
    }
    seen.code = running.Finish().code;
  }
  // What was shown until it was closed, or stopped, tells more than the exit code; but a crash then tells most.
  if (!seen.window.empty() || !seen.stop.empty()) {
    if (*seen.code != 0) (seen.stop.empty() ? seen.window : seen.stop) += Format(" (then ended with %lX)", *seen.code);
    seen.code.reset();
  }
  std::vector<std::string> texts;
  for (const Box& box : boxes.Seen()) texts.push_back(box.text);
  seen.boxes = Join(texts, " | ");
  return seen;
}

}  // namespace

TEST_CASE("every program ends, shows a window or runs on as it should, and none crashes or hangs") {
  REQUIRE(Run("mwsetup.exe /quiet").code == 0);
  // The first start builds the sound card database behind a status window, which the later starts find up to date.
  REQUIRE(Run("mwsnddb.exe").code == 1);
  const std::string kInstWatchUsage =
      "Records what a program changes, so that it can be undone.\n\nInstWatch /launch=\"COMMAND\" | /PID=\"NUMBER\"\n"
      "    [/zip=\"FOLDER\" | /zip=\"ARCHIVE\" /continue] [/description=\"TEXT\"]\n"
      "    [/automonitor] [/monitorchildren] [/inientries]\n    [/showprogress] [/showicon]\nInstWatch /SETTINGS";
  const std::string kNoConnection =
      "No connection could be made.\n\nSet up your Internet service in Dial-Up Networking, and try again.";
  const std::string kNotArchived =
      "This application was removed with the Trim Applications feature.  An archive of this application is not "
      "available.  You need to reinstall the application.";
  const char* client = IsWindowsNT() ? "NTWATCH.DLL" : "w95watch.dll";
  const Case cases[] = {
      {"Halostage.exe", "", nullptr, Shows("Mendwell")},
      {"Halostage.exe", "/x /n", nullptr, Shows("Mendwell")},
      {"Halostage.exe",
       "",
       "welcome.dll",
       {.boxes =
            "The page C:\\Mendwell\\html\\start.htm cannot be shown.\n\nIts component welcome.dll could not be loaded.",
        .window = "Mendwell"}},
      {"InstWatch.exe", "", nullptr, Boxes(kInstWatchUsage, 2)},
      {"InstWatch.exe", "/launch=", nullptr, Boxes(kInstWatchUsage, 2)},
      {"InstWatch.exe", "/launch=\"cmd /c echo\" /automonitor", client, Ends(1)},
      {"MWDskmon.exe", "", nullptr, RunsUntil("/STOP")},
      {"MWDskmon.exe", "/bogus", nullptr, RunsUntil("/STOP")},
      {"MWDskmon.exe", "", "mwdskeng.dll", Boxes("Error: Unable to load mwdskeng.dll.  Please Reinstall Mendwell")},
      {"ResWatch.exe", "", nullptr, RunsUntil("/STOP")},
      {"ResWatch.exe", "/bogus", nullptr, RunsUntil("/STOP")},
      {"ResWatch.exe", "", "reswaeng.dll", Boxes("Error: Unable to load reswaeng.dll.  Please Reinstall Mendwell")},
      {"mwsmtmon.exe", "", nullptr, RunsUntil("/STOP")},
      {"mwsmtmon.exe", "/bogus", nullptr, RunsUntil("/STOP")},
      {"mwsmtmon.exe", "", "MWSMTDSK.dll", Refused()},
      {"MWMONHKW.exe", "", nullptr, Ends(0)},
      {"MWMONHKW.exe", "/bogus", nullptr, Ends(0)},
      {"MWMONHKW.exe", "/START", "mwmonhkw.dll", RunsUntil("/CLOSE")},
      {"Mwp32.exe", "", nullptr, Shows("Mendwell")},
      {"Mwp32.exe", "/a:x", nullptr, Shows("Mendwell")},
      {"Mwp32.exe", "", "libgcc_s_dw2-1.dll", Refused()},
      {"Reminder.exe", "", nullptr, Ends(1)},
      {"Reminder.exe", "/bogus", nullptr, Ends(1)},
      {"Reminder.exe", "/REMIND_UPDATE", "tplncher.dll",
       Boxes("Updating will keep Mendwell running in top shape.  Would you like to update now?", 1), IDYES},
      {"Sentrix.exe", "", nullptr, RunsUntil("closing DLSentrixClass")},
      {"Sentrix.exe", "/bogus", nullptr, RunsUntil("closing DLSentrixClass")},
      {"Sentrix.exe", "", "libgcc_s_dw2-1.dll", Refused()},
      {"MWPROP32.exe", "", nullptr, Boxes("Invalid command line arguments used: ''.")},
      {"MWPROP32.exe", "1", nullptr, Boxes("Invalid command line arguments used: '1'.")},
      {"MWPROP32.exe", "1 1", "MWDESK.DLL",
       Boxes("Problem encountered when starting the Properties dialog box.\n\nProperties not available.")},
      {"MW_WD32.EXE", "", nullptr, RunsUntil("closing MW_WD32")},
      {"MW_WD32.EXE", "/bogus", nullptr, RunsUntil("closing MW_WD32")},
      {"MW_WD32.EXE", "", "mwtrap32.dll", Boxes("Crash protection cannot be started on this computer.", 1)},
      {"MwVerify.exe", "", nullptr, Shows("Mendwell Verification")},
      {"MwVerify.exe", "/bogus", nullptr, Shows("Mendwell Verification")},
      // The setup has put its helpers into the system folder, where programs elsewhere find them too.
      {"MwVerify.exe", "", "mwaf32.dll", Shows("Mendwell Verification")},
      {"TPConn32.exe", "", nullptr, Boxes(kNoConnection, 1)},
      {"TPConn32.exe", "/bogus", nullptr, Boxes(kNoConnection, 1)},
      {"TPConn32.exe", "", "tpconect.dll", Refused()},
      {"krnfault.exe", "", nullptr, Shows("(no title)")},
      {"krnfault.exe", "/22", nullptr, Shows("(no title)")},
      {"krnfault.exe", "/21", "trapres.dll", Ends(0)},
      {"mkconfdb.exe", "", nullptr, Ends(1)},
      {"mkconfdb.exe", "nothing.txt out.db", nullptr, Ends(1)},
      {"mkconfdb.exe", "", "MWUTILEX.dll", Refused()},
      {"mkppld.exe", "", nullptr, Ends(1)},
      {"mkppld.exe", "nothing.txt out.db", nullptr, Ends(1)},
      {"mkppld.exe", "", "libgcc_s_dw2-1.dll", Refused()},
      {"mwsetup.exe", "", nullptr, Boxes("Mendwell is ready to use from C:\\Mendwell.")},
      {"mwsetup.exe", "/bogus", nullptr, Boxes("Usage: mwsetup [/remove] [/quiet]", 2)},
      {"mwsetup.exe", "", "MWPRBMGR.dll", Refused()},
      {"mwshlini.exe", "", nullptr, Ends(0)},
      {"mwshlini.exe", "/unregister", nullptr, Ends(0)},
      {"mwshlini.exe", "", "MWSHLEXT.dll", Refused()},
      {"mwsnddb.exe", "", nullptr, Ends(1)},
      {"mwsnddb.exe", "/bogus", nullptr, Ends(1)},
      {"mwsnddb.exe", "", "MWMMCF32.DLL", Ends(1)},
      {"mwstub32.exe", "", nullptr, Boxes(kNotArchived)},
      {"mwstub32.exe", "/bogus", nullptr, Boxes(kNotArchived)},
      // The stub stands in an archived application's folder, where the compiler's runtime is not.
      {"mwstub32.exe", "", "libgcc_s_dw2-1.dll", Boxes(kNotArchived)},
      {"mwundo.exe", "", nullptr, Shows("Mendwell Undo")},
      {"mwundo.exe", "/bogus", nullptr, Ends(2)},
      {"mwundo.exe", "", "dlundo.dll", Refused()},
      {"regmwocx.exe", "", nullptr, Boxes("No commandline file specified.")},
      {"regmwocx.exe", "nothing.ini", nullptr, Boxes("Commandline file: nothing.ini is missing.")},
      {"regmwocx.exe", "", "libgcc_s_dw2-1.dll", Refused()},
      {"tidydisk.exe", "", nullptr, Shows("Disk Clean-up")},
      {"tidydisk.exe", "/bogus", nullptr, Shows("Disk Clean-up")},
      {"tidydisk.exe", "", "libgcc_s_dw2-1.dll", Refused()},
      {"topicview.exe", "", nullptr, Ends(0)},
      {"topicview.exe", "bogus", nullptr, Ends(0)},
      {"topicview.exe", "", "MWREG32.dll", Refused()},
      {"webprint.exe", "", nullptr, Shows("WebPrint")},
      {"webprint.exe", "/bogus", nullptr, Shows("WebPrint")},
      {"webprint.exe", "", "libgcc_s_dw2-1.dll", Refused()},
  };
  for (const Case& given : cases) {
    CAPTURE(std::string(given.program) + " " + given.arguments +
            (given.missing ? std::string(" without ") + given.missing : ""));
    const Expected seen = Observe(given);
    CHECK(Describe(seen) == Describe(given.expected));
    if (seen.code) CHECK_MESSAGE((*seen.code < 0xC0000000 || *seen.code == kLibraryNotFound), "it crashed");
  }
}
