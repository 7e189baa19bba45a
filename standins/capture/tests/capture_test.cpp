// The capture behind both clients, on a program that does as it is told.
#include <algorithm>

#include "standins/capture/tests/test_monitor.h"
#include "standins/hooking/process_list.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace change_monitor;
using namespace mw::test;
using Lines = std::vector<std::string>;

namespace {

// Where a puppet's step "meet" waits for the test.
class Meeting {
 public:
  Meeting() : name_(mw::Format("Global\\Meeting%d", ++count_)), arrived_(Event(".arrived")), go_(Event(".go")) {}
  ~Meeting() { Release(); }

  std::string Step() const { return "meet|" + name_; }
  std::string UserStep() const { return "await-user|" + name_; }
  void Await() const { REQUIRE(WaitForSingleObject(arrived_.Get(), kPatience) == WAIT_OBJECT_0); }
  void Release() const { SetEvent(go_.Get()); }

 private:
  HANDLE Event(const char* suffix) const { return CreateEventA(nullptr, TRUE, FALSE, (name_ + suffix).c_str()); }

  static inline int count_ = 0;
  std::string name_;
  mw::Handle arrived_;
  mw::Handle go_;
};

// In scripts and in what comes back, "@" stands for the folder that the puppet works in.
struct Scene {
  // Each holds its own name, so an earlier version tells where it came from.
  void Seed(const Lines& names) const {
    for (const std::string& name : names) files.Write(name, "was " + name);
  }

  std::string Script(const Lines& steps) {
    return own.Write(mw::Format("script%d", ++scripts), mw::ReplaceAll(mw::Join(steps, "\n"), "@", files / ""));
  }

  void Launch(const Lines& steps, DWORD flags = kWatchProcessTree) {
    REQUIRE(monitor.Launch(puppet, Script(steps), flags) == kOk);
  }

  // Sorted, and with the content of the earlier version where there is one.
  Lines Changes() const {
    Lines changes;
    size_t versions = 0;
    for (const auto& [line, record] : monitor.Records()) {
      const bool hasVersion = record.kind == MAKEDIF_TYPE_FILE && record.state != MAKEDIF_STATE_ADDED;
      changes.push_back(Short(line) + (hasVersion ? ", " + ReadTestFile(monitor.EarlierVersion(record)) : ""));
      versions += hasVersion;
    }
    CHECK(monitor.CountEarlierVersions() == versions);
    return changes;
  }

  Lines Unrecorded() const {
    Lines lines = monitor.Unrecorded();
    for (std::string& line : lines) line = Short(line);
    return lines;
  }

  std::string Short(const std::string& line) const { return mw::ReplaceAll(line, files / "", "@"); }

  const std::string puppet = FixturePath("puppet.exe");
  const ScratchFolder files;
  const ScratchFolder own;
  int scripts = 0;
  TestMonitor monitor{own / "monitor"};
};

void SetInstallerService(const std::string& command) {
  const SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  const SC_HANDLE service = OpenServiceA(manager, "MSIServer", SERVICE_CHANGE_CONFIG);
  CHECK(ChangeServiceConfigA(service, SERVICE_WIN32_OWN_PROCESS, SERVICE_NO_CHANGE, SERVICE_NO_CHANGE, command.c_str(),
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  CloseServiceHandle(service);
  CloseServiceHandle(manager);
}

}  // namespace

TEST_CASE_FIXTURE(Scene, "every way of changing a file is recorded, with the version from before the first change") {
  Seed({"twice", "Back", "forged", "doomed", "locked", "source", "target", "turns", "A long name.text"});
  const std::string shortName = mw::ShortPath(files / "A long name.text");
  REQUIRE(shortName.find('~') != shortName.npos);
  Launch({"write|@new|1", "write|@NEW|2", "write|@twice|1", "write|@TWICE|2", "delete|@back", "write|@back|1",
          "forge|@forged|WAS", "delete-on-close|@doomed", "protect|@locked", "move|@source|@target", "delete|@turns",
          "mkdir|@turns", "write|" + shortName + "|1", "write|@A long name.text|2"});
  monitor.WaitUntilOver();
  CHECK(Changes() == Lines{"added file @new", "added folder @turns", "deleted file @doomed, was doomed",
                           "deleted file @source, was source", "deleted file @turns, was turns",
                           "modified file @A long name.text, was A long name.text", "modified file @Back, was Back",
                           "modified file @forged, was forged", "modified file @locked, was locked",
                           "modified file @target, was target", "modified file @twice, was twice"});
  CHECK(Unrecorded() == Lines{});
}

TEST_CASE_FIXTURE(Scene, "a renamed folder is deleted and added with all that is in it") {
  Seed({"old\\a", "old\\sub\\b"});
  mw::CreateFolders(files / "Empty");
  Launch({"write|@old\\a|1", "move-folder|@old|@new", "delete|@new\\a", "rmdir|@empty", "mkdir|@stage",
          "write|@stage\\c|1", "move-folder|@stage|@final"});
  monitor.WaitUntilOver();
  CHECK(Changes() == Lines{"added file @final\\c", "added file @new\\sub\\b", "added folder @final",
                           "added folder @new", "added folder @new\\sub", "deleted file @old\\a, was old\\a",
                           "deleted file @old\\sub\\b, was old\\sub\\b", "deleted folder @Empty", "deleted folder @old",
                           "deleted folder @old\\sub"});
}

TEST_CASE_FIXTURE(Scene, "what fails, is taken back or is done by others leaves no record") {
  Seed({"opened", "there", "busy", "away", "folder\\a"});
  const Meeting done;
  mw::File busy = mw::File::Open(files / "busy", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  Launch({"hold|@opened", "create-new|@there|1", "write|@busy|1", "delete|@missing", "mkdir|@folder", "rmdir|@folder",
          "write|@temp|1", "delete|@temp", "move|@away|@aside", "move|@aside|@away", done.Step()});
  done.Await();
  busy.Close();
  for (const char* name : {"there", "busy", "missing"}) files.Write(name, "by somebody else");
  CHECK(monitor.Stop() == kNoChanges);
  CHECK(mw::ListFolder(own / "monitor").empty());
}

TEST_CASE_FIXTURE(Scene, "descendants are followed, also beyond their parent's end, unless that is not wanted") {
  Seed({"shared"});
  const Meeting late;
  const std::string grandchild = Script({late.Step(), "write|@shared|3", "write|@grandchild|1"});
  const Lines parent = {"write|@shared|1", "spawn|" + Script({"write|@shared|2", "spawn|" + grandchild})};
  SUBCASE("the tree") {
    Launch(parent);
    late.Await();
    CHECK_FALSE(monitor.IsOver());
    late.Release();
    monitor.WaitUntilOver();
    CHECK(Changes() == Lines{"added file @grandchild", "modified file @shared, was shared"});
  }
  SUBCASE("the process alone") {
    Launch(parent, kWatchProcess);
    late.Await();
    monitor.WaitUntilOver();
    CHECK(Changes() == Lines{"modified file @shared, was shared"});
    late.Release();
    REQUIRE(WaitUntil([this] { return mw::IsFile(files / "grandchild"); }));
  }
  CHECK(Unrecorded() == Lines{});
}

TEST_CASE_FIXTURE(Scene, "a running program is watched with its children and open files, and again after a stop") {
  Seed({"open"});
  const Meeting attached, childAttached, childDone, done;
  const std::string child = Script({childAttached.Step(), "write|@child|1", childDone.Step()});
  const RunningProgram program(puppet + " " +
                               Script({"write|@early|1", "hold|@open", "spawn|" + child, attached.Step(),
                                       "write-held|NOW", done.Step(), "write|@later|1"}));
  attached.Await();
  childAttached.Await();
  CHECK(TestMonitor::IsMonitoring(program.Id()) == 0);
  REQUIRE(monitor.Attach(program.Id()) == kOk);
  CHECK(TestMonitor::IsMonitoring(program.Id()) == 1);
  TestMonitor second(own / "second");
  CHECK(second.Attach(program.Id()) == kNotStarted);

  attached.Release();
  childAttached.Release();
  done.Await();
  childDone.Await();
  CHECK(monitor.Stop() == kOk);
  CHECK(TestMonitor::IsMonitoring(program.Id()) == 0);
  CHECK(Changes() == Lines{"added file @child", "modified file @open, was open"});

  REQUIRE(second.Attach(program.Id()) == kOk);
  done.Release();
  childDone.Release();
  second.WaitUntilOver();
  CHECK(second.Records().size() == 1);
  CHECK(second.Records().contains("added file " + files / "later"));
  CHECK(program.Finish().code == 0);
}

TEST_CASE_FIXTURE(Scene, "nothing is recorded during a pause, but what began in it is followed afterwards") {
  Seed({"paused", "open"});
  const Meeting first, second, third, child;
  Launch({"delete|@paused", "hold|@open", "spawn|" + Script({child.Step(), "write|@child|1"}), first.Step(),
          "write-held|NOW", "write|@between|1", second.Step(), "write|@paused again|1", third.Step()},
         kWatchProcessTree | kStartSuspended);
  first.Await();
  child.Await();
  CHECK(monitor.Resume() == 1);
  first.Release();
  child.Release();
  second.Await();
  REQUIRE(WaitUntil([this] { return mw::IsFile(files / "child"); }));
  CHECK(monitor.Suspend() == 1);
  second.Release();
  third.Await();
  CHECK(monitor.Stop() == kOk);
  CHECK(Changes() == Lines{"added file @between", "added file @child", "modified file @open, was open"});
  CHECK(Unrecorded() == Lines{});
}

TEST_CASE_FIXTURE(Scene, "what cannot be recorded is told to the user") {
  const std::string longName(250, 'x');
  const Meeting hidden;
  Launch(
      {"write|\\\\?\\@" + longName + "|1", "write|@\xE6\x97\xA5\xE6\x9C\xAC|1", hidden.Step(), "spawn|" + Script({})});
  hidden.Await();
  REQUIRE(MoveFileA(SuitePath("WATCHHK.DLL").c_str(), SuitePath("WATCHHK.OFF").c_str()));
  const mw::ScopeExit restore([] { MoveFileA(SuitePath("WATCHHK.OFF").c_str(), SuitePath("WATCHHK.DLL").c_str()); });
  hidden.Release();
  monitor.WaitUntilOver();
  CHECK(Changes() == Lines{});
  CHECK(Unrecorded() == Lines{"@" + longName + ": the path is too long.",
                              "@??: the name has characters that are not in the system's code page.",
                              "puppet.exe: the program could not be watched."});
}

TEST_CASE_FIXTURE(Scene,
                  "a backup that does not fit is told to the user, and holds up neither the program nor the log") {
  const SmallDrive drive('S', 128);
  files.Write("big", std::string(300'000, 'x'));
  Seed({"small"});
  TestMonitor cramped(drive.Root() + "monitor");
  REQUIRE(cramped.Launch(puppet, Script({"write|@big|1", "write|@big|2", "write|@small|1"})) == kOk);
  cramped.WaitUntilOver();
  CHECK(files.Read("big") == "2");
  CHECK(cramped.Unrecorded() == Lines{files / "big: the earlier version could not be saved (error 112)."});
  CHECK(cramped.Records().size() == 1);
  CHECK(cramped.CountEarlierVersions() == 1);
}

TEST_CASE_FIXTURE(Scene, "the window of a console program is left to the system, and the program is watched") {
  const Meeting parent, child;
  const RunningProgram program(puppet + " " +
                               Script({"spawn-console|" + Script({child.Step(), "write|@child|1"}), parent.Step()}));
  parent.Await();
  child.Await();
  REQUIRE(monitor.Attach(program.Id()) == kOk);
  std::vector<DWORD> hosts;
  for (const hooking::ProcessInfo& process : hooking::RunningProcesses()) {
    if (process.IsNamed(L"conhost.exe")) hosts.push_back(process.id);
  }
  REQUIRE_FALSE(hosts.empty());
  for (const DWORD host : hosts) {
    CHECK(TestMonitor::IsMonitoring(host) == 0);
  }
  parent.Release();
  child.Release();
  monitor.WaitUntilOver();
  CHECK(Changes() == Lines{"added file @child"});
  CHECK(Unrecorded() == Lines{});
  CHECK(program.Finish().code == 0);
}

TEST_CASE_FIXTURE(Scene, "the installer service is followed once a package is opened, and not waited for") {
  Seed({"replaced", "package.msi"});
  const Meeting asked, request, worked;
  SetInstallerService(puppet + " " + Script({request.Step(), "write|@replaced|1", worked.Step()}) + " /service");
  Launch({"read|@package.msi", asked.Step()});
  asked.Await();
  request.Release();
  worked.Await();
  asked.Release();
  monitor.WaitUntilOver();
  CHECK(Changes() == Lines{"modified file @replaced, was replaced"});
  CHECK(Unrecorded() == Lines{});
}

TEST_CASE_FIXTURE(Scene, "a program is launched in its own folder, whose name may hold blanks") {
  const std::string program = files.Write("My Setup\\setup.exe", ReadTestFile(puppet));
  CHECK(monitor.Launch(files / "missing.exe", "") == kNotStarted);
  REQUIRE(monitor.Launch(program, Script({"write|relative|1"})) == kOk);
  monitor.WaitUntilOver();
  CHECK(Changes() == Lines{"added file @My Setup\\relative"});
}

TEST_CASE_FIXTURE(Scene, "the watch ends with the setup, and not with a program that it has installed and started") {
  Seed({"Documents\\old.doc"});
  const std::string temp = mw::JoinPath(mw::TempFolder(), "setup copy.exe");
  const struct {
    const char* how;
    std::string program;  // a copy of the puppet, which the setup makes and starts
    const char* start;
    bool waitsForUser;
    bool isSetup;  // what the program does belongs to the setup
  } kCases[] = {
      {"installed, and started at the end", files / "App\\app.exe", "run", true, false},
      {"installed, and started through the shell", files / "App\\app.exe", "shell", true, false},
      {"installed, and waited for", files / "App\\app.exe", "run-and-wait", true, true},
      {"installed, and left to go on alone", files / "App\\app.exe", "run", false, true},
      {"copied to the temporary folder, where it goes on alone", temp, "run", true, true},
      {"copied to a folder of its own, where it goes on alone", files / "_ISTMP1.DIR\\setup.exe", "run", true, true},
  };
  for (const auto& [how, program, start, waitsForUser, isSetup] : kCases) {
    CAPTURE(std::string(how));
    const Meeting arrived;
    const std::string name(mw::FileNameOf(program));
    // Other tests leave puppets behind, such as the one that serves as the installer service.
    std::vector<DWORD> earlier;
    for (const hooking::ProcessInfo& process : hooking::RunningProcesses()) earlier.push_back(process.id);
    const auto runs = [&](const std::string& file) {
      return std::ranges::any_of(hooking::RunningProcesses(), [&](const hooking::ProcessInfo& process) {
        return process.IsNamed(mw::Widen(file).c_str()) && std::ranges::count(earlier, process.id) == 0;
      });
    };
    const Lines work = {waitsForUser ? arrived.UserStep() : arrived.Step(), "write|@Documents\\letter.doc|1",
                        "write|@Documents\\old.doc|2", "write|@App\\app.ini|2"};
    const bool isNewFolder = !mw::IsFolder(std::string(mw::FolderOf(program)));
    TestMonitor watch(own / how);
    REQUIRE(watch.Launch(puppet,
                         Script({"mkdir|@App", "write|@App\\app.ini|1", "mkdir|" + std::string(mw::FolderOf(program)),
                                 "copy|" + (waitsForUser ? FixturePath("puppet_window.exe") : puppet) + "|" + program,
                                 std::string(start) + "|" + program + "|" + Script(work)})) == kOk);
    arrived.Await();
    if (std::string_view(start) != "run-and-wait") REQUIRE(WaitUntil([&] { return !runs("puppet.exe"); }));
    if (isSetup) {
      Sleep(500);
      CHECK_FALSE(watch.IsOver());
    } else {
      CHECK(WaitUntil([&] { return watch.IsOver(); }));
    }
    arrived.Release();
    watch.WaitUntilOver();
    REQUIRE(WaitUntil([&] { return !runs(name); }));

    Lines changes;
    for (const auto& [line, record] : watch.Records()) changes.push_back(Short(line));
    Lines expected = {"added file @App\\app.ini", "added folder @App", "added file " + Short(program)};
    if (isNewFolder && !mw::SameName(mw::FolderOf(program), files / "App")) {
      expected.push_back("added folder " + Short(std::string(mw::FolderOf(program))));
    }
    if (isSetup) {
      expected.insert(expected.end(), {"added file @Documents\\letter.doc", "modified file @Documents\\old.doc"});
    }
    std::ranges::sort(changes);
    std::ranges::sort(expected);
    CHECK(changes == expected);
    const Lines told = isSetup ? Lines{}
                               : Lines{name +
                                       ": it still ran when the setup ended, and what it has changed since is "
                                       "not recorded."};
    CHECK(watch.Unrecorded() == told);

    DeleteFileA(program.c_str());
    mw::RemoveTree(files / "App");
    mw::RemoveTree(files / "_ISTMP1.DIR");
    mw::RemoveFile(files / "Documents\\letter.doc");
    Seed({"Documents\\old.doc"});
  }
}
