// InstWatch as its users start it, with the real capture.
#include "interfaces/instwatch.h"

#include <commctrl.h>

#include <random>

#include "standins/instwatch/options.h"
#include "standins/instwatch/resource.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "undo/engine/tests/unpacked_archive.h"

using namespace instwatch;
using namespace mw::test;
using namespace undo::test;

namespace {

std::string Unattended(const std::string& command, const std::string& folder) {
  return "InstWatch.exe /launch=\"" + command + "\" /zip=\"" + folder + "\" /automonitor /monitorchildren";
}

std::string Noise(size_t size) {
  std::string bytes(size, '\0');
  std::ranges::generate(bytes, std::mt19937());
  return bytes;
}

}  // namespace

TEST_CASE("the command keeps its own quotes, however the switch is written") {
  const std::pair<const char*, const char*> kCases[] = {
      {R"(/launch="a.exe /continue" /zip="Z z")", "a.exe /continue"},
      {R"(/launch=""a b.exe" /x "c d"" /zip="Z z" /showicon)", R"("a b.exe" /x "c d")"},
      {R"(/zip="Z z" /LAUNCH=a.exe)", "a.exe"},
      {R"("/launch=\"a b.exe\" \"c\"" "/zip=Z z")", R"("a b.exe" "c")"},
      {R"("/launch=\"a.exe \"c\"\"" /zip="Z z")", R"(a.exe "c")"},
      {R"(/PID="0000000012" /LAUNCH="S.EXE", /zip="Z z" /REGKEY="HKCU\A B\S.EXE")", "S.EXE"},
  };
  for (const auto& [arguments, command] : kCases) {
    CAPTURE(std::string(arguments));
    const Options options = ParseOptions(arguments).value_or(Options{});
    CHECK(options.command == command);
    CHECK(options.archive == "Z z");
    CHECK(!options.appends);
  }
  for (const char* wrong : {"", "/launch=\"a", "/launch=a /quiet", "/pid=12x", "/launch=a /continue"}) {
    CHECK(!ParseOptions(wrong));
  }
}

TEST_CASE("a setup and its RunOnce half end up in one archive, with the versions from before both") {
  // Between the halves, a commit of the archive may have been killed between its renames on Windows 9x, and left its
  // path empty with the archive whole beside it.
  for (const bool isBesideItsPath : {false, true}) {
    CAPTURE(isBesideItsPath);
    const ScratchFolder archives;
    const ScratchFolder app;
    const ScratchFolder setup;
    const ScratchKey runOnceKey(HKEY_LOCAL_MACHINE, R"(Software\Microsoft\Windows\CurrentVersion\RunOnce)");
    for (const char* name : {"both", "first", "second"}) app.Write(name, std::string("old ") + name);
    setup.Write("the rest.bat",
                "cd " + app.Path() + "\r\necho new>second\r\necho new>both\r\ndel temporary\r\necho>%1\r\n");
    setup.Write("next.reg", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\" + runOnceKey.Path() + "]\r\n\"Rest\"=\"\\\"" +
                                mw::ReplaceAll(setup / "the rest.bat", "\\", "\\\\") +
                                "\\\" \\\"named by argument\\\"\"\r\n");
    setup.Write("setup.bat", "regedit /s next.reg\r\ncd " + app.Path() +
                                 "\r\necho new>first\r\necho new>both\r\necho>temporary\r\n");
    const Outcome first = Run(Unattended("cmd /c setup.bat", archives / "My archives"), setup.Path());
    REQUIRE_MESSAGE(first.code == kExitDone, first.output);

    const std::string path = archives / "My archives\\VSRV000.bta";
    if (isBesideItsPath) {
      const std::string whole = ReadTestFile(path);
      mw::RemoveFile(path);
      WriteTestFile(mw::EarlierPath(path), whole);
      WriteTestFile(mw::ReplacementPath(path), whole.substr(0, 100));
    }

    const auto runOnce = mw::RegKey::Create(runOnceKey.Root(), runOnceKey.Path()).value();
    const std::string name = "(Mendwell EventUndo) MonitorOnce1";
    REQUIRE(runOnce.Values().size() == 1);
    const std::string command = runOnce.String(name).value();
    runOnce.DeleteValue(name);
    const Outcome second = Run(command);
    REQUIRE_MESSAGE(second.code == kExitDone, second.output);

    CHECK(mw::ListFolder(archives / "My archives").size() == 1);
    const UnpackedArchive archive(path);
    CHECK(archive.Changes(kFile, app / "") == Lines{"*both", "*first", "+named by argument", "*second"});
    for (const char* file : {"both", "first", "second"})
      CHECK(archive.EarlierVersionOf(app / file) == std::string("old ") + file);
    CHECK(archive.Members().size() == 5);
    CHECK(std::string(archive.Header().description) == "cmd /c setup.bat");
  }
}

TEST_CASE("when the disk fills up while packing, the run fails and the earlier versions stay") {
  constexpr int kMegabyte = 1024 * 1024;
  const SmallDrive drive('S', 20 * 1024);
  const ScratchFolder app;
  const std::string earlier = Noise(11 * kMegabyte);
  const Outcome outcome = Run(Unattended("cmd /c del " + app.Write("large", earlier), drive.Root() + "Undo"));
  CHECK(outcome.code == kExitFailed);
  CHECK_MESSAGE(outcome.output.find("(error -10)") != std::string::npos, outcome.output);
  CHECK(outcome.output.find("S:\\Undo\\~VSRV000") != std::string::npos);
  CHECK(mw::ListFolder("S:\\Undo").size() == 1);
  CHECK((ReadTestFile("S:\\Undo\\~VSRV000\\00001") == earlier));
  CHECK(Dif("S:\\Undo\\~VSRV000\\vsundo.dif").List(kFile) == Lines{"-" + (app / "large")});
}

TEST_CASE("what could not be recorded is named with the main message and in the exit code, also when packing fails") {
  // Too small for a snapshot of the registry.
  const SmallDrive drive('S', 2048);
  const ScratchFolder app;
  const std::string registryLost = "The changes to the registry: the disk has no room for its snapshots";
  const Outcome partly = Run(Unattended("cmd /c echo>" + (app / "added"), drive.Root() + "Undo"));
  CHECK(partly.code == kExitIncomplete);
  CHECK_MESSAGE(
      partly.output.find("Only some of the changes are recorded, in S:\\Undo\\VSRV000.bta.") != std::string::npos,
      partly.output);
  CHECK(partly.output.find(registryLost) != std::string::npos);
  CHECK(ReadTestFile("S:\\Undo\\VSRV000.txt").find(registryLost) != std::string::npos);
  CHECK(UnpackedArchive("S:\\Undo\\VSRV000.bta").Changes(kFile, app / "") == Lines{"+added"});

  // The earlier version fits on the drive, but not a second time in the archive.
  const Outcome failed = Run(Unattended("cmd /c del " + app.Write("large", Noise(1200 * 1024)), drive.Root() + "Undo"));
  CHECK(failed.code == kExitFailed);
  CHECK_MESSAGE(failed.output.find("(error -10)") != std::string::npos, failed.output);
  CHECK(failed.output.find(registryLost) != std::string::npos);
}

TEST_CASE("a running program is watched, can be paused, and is packed when Windows shuts down") {
  const ScratchFolder app;
  // Each step waits for its signal file, does its work and answers with a file.
  std::string script;
  for (const char* step : {"1", "2", "3"}) {
    script += mw::ReplaceAll(":wait#\r\nif not exist go# goto wait#\r\necho>done#\r\n", "#", step);
  }
  const RunningProgram setup("cmd /c " + app.Write("setup.bat", script + ":stay\r\ngoto stay\r\n"), app.Path());
  const auto takeStep = [&](const std::string& step) {
    app.Write("go" + step, "");
    REQUIRE(WaitUntil([&] { return mw::IsFile(app / ("done" + step)); }));
  };

  const RunningProgram monitor(mw::Format(R"(InstWatch.Exe /PID="%010lu" /LAUNCH="SETUP.EXE", /showicon /showprogress )"
                                          R"(/automonitor /monitorchildren /REGKEY="HKCU\A\SETUP.EXE")",
                                          setup.Id()));
  const Window progress = WaitForWindow("Mendwell Install Monitor");
  WaitUntil([&] { return progress.Control(IDC_BAR).Send(PBM_GETPOS) >= 40 || !progress.IsVisible(); });
  if (progress.IsVisible()) progress.Screenshot("instwatch_progress");
  REQUIRE(WaitUntil([&] { return !progress.IsVisible(); }));

  const Window window = WaitForWindowOfClass(kWindowClass);
  CHECK(window.Send(WM_QUERY_MONITORED_PID, 0, setup.Id()) == kProcessIsWatched);
  CHECK(window.Send(WM_QUERY_MONITORED_PID, 0, GetCurrentProcessId()) == 0);
  takeStep("1");
  window.Send(WM_COMMAND, kCommandPause);
  takeStep("2");
  window.Send(WM_COMMAND, kCommandResume);
  takeStep("3");
  window.Send(WM_ENDSESSION, TRUE);
  CHECK(UnpackedArchive(SuitePath("Undo\\VSRV000.bta")).Changes(kFile, app / "") == Lines{"+done1", "+done3"});
  CHECK(monitor.Finish().code == kExitDone);
}

TEST_CASE("a program that is declined or cannot be watched") {
  const ScratchFolder app;
  const Outcome missing = Run(Unattended("no such program", app.Path()));
  CHECK(missing.code == kExitFailed);
  CHECK(missing.output.find("not found") != std::string::npos);

  ExpectBoxes boxes({IDNO});
  CHECK(Run("InstWatch /launch=\"cmd /c echo>declined\"", app.Path()).code == kExitDeclined);
  CHECK(WaitUntil([&] { return mw::IsFile(app / "declined"); }));
  CHECK(Run(Unattended("cmd /c echo>rest", app.Path()) + " /continue", app.Path()).code == kExitFailed);
  CHECK(WaitUntil([&] { return mw::IsFile(app / "rest"); }));
}

TEST_CASE("the settings choose the programs that are watched") {
  const ScratchKey key(HKEY_CURRENT_USER, R"(Software\Dynalith Inc\Mendwell\CurrentVersion\EventUndo\Current)");
  mw::WriteRegDword(key.Root(), key / "INSTALL.EXE", "IsChecked", 0);
  mw::WriteRegDword(key.Root(), key / "SETUP.EXE", "IsChecked", 1);
  const RunningProgram program("InstWatch.exe /SETTINGS");
  const Window dialog = WaitForWindow("Settings");
  dialog.Screenshot("instwatch_settings");
  dialog.Control(IDC_PROGRAMS).Send(LB_SETSEL, TRUE, 0);
  dialog.Press(IDOK);
  CHECK(program.Finish().code == kExitDone);
  CHECK(mw::ReadRegDword(key.Root(), key / "INSTALL.EXE", "IsChecked") == 1u);
  CHECK(mw::ReadRegDword(key.Root(), key / "SETUP.EXE", "IsChecked") == 1u);
}

TEST_CASE(
    "what the program that a setup starts at its end saves is not undone unasked; a setup's copy is undone whole") {
  const struct {
    const char* how;
    bool handsOver;  // the setup leaves its work to a copy of itself, which waits for the user first
  } kCases[] = {{"starts the program that it installed", false}, {"hands over to its copy in TEMP", true}};
  for (const auto& [how, handsOver] : kCases) {
    CAPTURE(std::string(how));
    const ScratchFolder app;
    const ScratchFolder archives;
    const ScratchKey key;
    app.Write("Documents\\old.doc", "mine");
    const std::string meeting = mw::Format("MendwellUser%d", handsOver);
    const mw::Handle arrived(CreateEventA(nullptr, TRUE, FALSE, (meeting + ".arrived").c_str()));
    const mw::Handle go(CreateEventA(nullptr, TRUE, FALSE, (meeting + ".go").c_str()));
    const auto script = [&](const std::string& name, const std::vector<std::string>& steps) {
      return app.Write(name, mw::ReplaceAll(mw::Join(steps, "\n"), "@", app / ""));
    };
    const std::vector<std::string> install = {"mkdir|@Program", "write|@Program\\app.ini|1",
                                              "write|@Program\\readme.txt|1", "set-value|" + key / "App|1"};
    const std::string program = handsOver ? mw::JoinPath(mw::TempFolder(), "mw setup.exe") : app / "Program\\app.exe";
    std::vector<std::string> setup = handsOver ? std::vector<std::string>{} : install;
    std::vector<std::string> second = {"await-user|" + meeting};
    if (handsOver) {
      second.insert(second.end(), install.begin(), install.end());
    } else {
      second.insert(second.end(), {"write|@Documents\\letter.doc|Dear", "write|@Documents\\old.doc|saved over",
                                   "write|@Program\\app.ini|2", "write|@Program\\letter.doc|Dear",
                                   "delete|@Program\\readme.txt", "set-value|" + key / "App\\Recent|letter.doc"});
    }
    setup.push_back("copy|" + FixturePath("puppet_window.exe") + "|" + program);
    setup.push_back("run|" + program + "|" + script("second", second));

    const RunningProgram monitor(Unattended(FixturePath("puppet.exe") + " " + script("setup", setup), archives.Path()));
    REQUIRE(WaitForSingleObject(arrived.Get(), kPatience) == WAIT_OBJECT_0);
    if (handsOver) {
      Sleep(1000);
      CHECK(monitor.IsRunning());
      SetEvent(go.Get());
      CHECK(monitor.Finish().code == kExitDone);
    } else {
      const Outcome watched = monitor.Finish();
      CHECK(watched.code == kExitIncomplete);
      CHECK_MESSAGE(watched.output.find("app.exe: it still ran when the setup ended") != std::string::npos,
                    watched.output);
      SetEvent(go.Get());
      REQUIRE(WaitUntil([&] { return mw::IsFile(app / "Program\\letter.doc") && DeleteFileA(program.c_str()); }));
    }

    const std::string undo = "mwundo.exe /unattended \"" + archives / "VSRV000.bta\"";
    if (handsOver) {
      const Outcome undone = Run(undo);
      CHECK_MESSAGE(undone.code == 0, undone.output);
      CHECK_FALSE(mw::PathExists(app / "Program"));
      CHECK_FALSE(mw::PathExists(program));
      CHECK_FALSE(mw::RegKey::Open(HKEY_CURRENT_USER, key / "App").has_value());
    } else {
      const Outcome refused = Run(undo);
      CHECK(refused.code == 3);
      for (const char* saved : {"Program\\letter.doc will be deleted", "Program\\app.ini will be deleted"}) {
        CHECK_MESSAGE(refused.output.find(app / saved) != std::string::npos, refused.output);
      }
      CHECK(refused.output.find(app / "Documents") == std::string::npos);
      CHECK(app.Read("Program\\letter.doc") == "Dear");
      CHECK(app.Read("Program\\app.ini") == "2");
      CHECK(mw::RegKey::Open(HKEY_CURRENT_USER, key / "App\\Recent").has_value());
      CHECK(Run(undo + " /force").code == 0);
      CHECK_FALSE(mw::PathExists(app / "Program"));
    }
    CHECK(app.Read("Documents\\old.doc") == (handsOver ? "mine" : "saved over"));
    CHECK(mw::IsFile(app / "Documents\\letter.doc") == !handsOver);
  }
}
