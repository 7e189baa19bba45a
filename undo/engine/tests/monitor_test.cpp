// Monitoring and post-processing through the IMonitor_ exports, with the real client. The watched program does
// nothing: each test makes the changes itself, and lays a change log of its own into the work folder.
#include <shlobj.h>

#include <algorithm>
#include <atomic>

#include "support/next_start.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "undo/archive/result_code.h"
#include "undo/engine/monitor/imonitor.h"
#include "undo/engine/tests/unpacked_archive.h"
#include "undo/engine/util/dlutil.h"

using namespace mw::test;
using namespace undo::test;

namespace {

using Codes = std::vector<DWORD>;

constexpr char kRunOnce[] = R"(Software\Microsoft\Windows\CurrentVersion\RunOnce)";
constexpr const char* kRoots[] = {R"(HKCU\Software\Watched)",
                                  R"(HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce)", nullptr};

// One program stays up for all the tests, because starting one is slow.
DWORD IdleProcess() {
  static const RunningProgram program(FixturePath("idle_program.exe"));
  return program.Id();
}

class Monitoring {
 public:
  Monitoring(const std::string& archive, DWORD flags) {
    mw::CopyText(params.archive, archive);
    params.processId = IdleProcess();
    params.callerModule = GetModuleHandleA("dlundo.dll");
    params.flags = flags;
    params.registryRoots = kRoots;
    params.callback = OnEvent;
    params.callerValue = reinterpret_cast<DWORD>(this);
  }

  void Begin() {
    IMonitor_GetDefaults(&params);
    REQUIRE(IMonitor_Begin(&params, &handle) == IMON_OK);
  }

  std::string WorkFile(const std::string& name) const { return mw::JoinPath(params.tempFolder, name); }

  // Logs a file as it is now, and saves its contents as the earlier version.
  void LogFile(DWORD state, const std::string& path, DWORD backupNumber) {
    DifRecord record = Record(state, kFile, path);
    const mw::FolderEntry entry = mw::ListFolder(std::string(mw::FolderOf(path)), mw::FileNameOf(path)).at(0);
    record.oldData.file = {0, entry.writeTime, static_cast<DWORD>(entry.size), 0, entry.attributes, backupNumber};
    record.newData = record.oldData;
    const std::string saved = WorkFile(BackupMemberName(backupNumber));
    REQUIRE(CopyFileA(path.c_str(), saved.c_str(), TRUE));
    SetFileAttributesA(saved.c_str(), entry.attributes);
    log.Add(record);
  }

  void Finish() {
    CHECK(IMonitor_Stop(handle) == IMON_OK);
    log.Save(WorkFile("test.dif"));
    REQUIRE(IMonitor_PostProcess(handle) == IMON_OK);
    REQUIRE(WaitUntil([&] { return closed_.load(); }));
  }

  MonitorParams params{};
  MonitorHandle* handle = nullptr;
  Dif log;
  DWORD refusedEvent = 0;  // answered with 0
  Codes events;            // without repeats
  Lines unrecorded;
  std::optional<int> packingResult;
  std::atomic<bool> isOver = false;

 private:
  static DWORD WINAPI OnEvent(ProgressMessage* message) {
    auto& self = *reinterpret_cast<Monitoring*>(message->callerValue);
    const DWORD code = message->code;
    const bool goesOn = code != self.refusedEvent;
    if (code != IMON_EVT_STARTED && (self.events.empty() || self.events.back() != code)) self.events.push_back(code);
    if (code == IMON_EVT_UNRECORDED) self.unrecorded.push_back(message->p3);
    if (code == IMON_EVT_ARCHIVED) self.packingResult = message->p1;
    if (code == IMON_EVT_OVER) self.isOver = true;
    if (code == IMON_EVT_CLOSED) self.closed_ = true;
    return goesOn;
  }

  std::atomic<bool> closed_ = false;
};

// Leaves the write time as it was.
void RewriteUnnoticed(const std::string& path, std::string_view content) {
  const mw::File file = mw::File::Open(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
  const FILETIME time = file.WriteTime().value();
  REQUIRE((file.Write(content) && SetFileTime(file.Get(), nullptr, nullptr, &time)));
}

std::string SpecialFolder(int folder) {
  char path[MAX_PATH] = "";
  REQUIRE(DLUTIL_GetSpecialFolder(folder, path, path));
  return path;
}

Lines Sorted(Lines lines) {
  std::ranges::sort(lines);
  return lines;
}

// Fails for the files whose names say so, as for one that another program holds.
BOOL WINAPI CopyUnlessUnkept(const char* source, const char* target, BOOL failIfExists) {
  if (std::string_view(source).ends_with("unkept.lnk")) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
  }
  return CopyFileA(source, target, failIfExists);
}

// Fails for a folder whose name says so, as for one that the user may not read.
HANDLE WINAPI FindUnlessShut(const char* pattern, WIN32_FIND_DATAA* found) {
  if (std::string_view(pattern).ends_with("Shut\\*")) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return FindFirstFileA(pattern, found);
}

}  // namespace

TEST_CASE("a block that cannot work is refused, and leaves nothing behind") {
  const ScratchFolder folder;
  const std::string file = folder.Write("file", "x");
  const auto begin = [](const std::string& archive, DWORD flags, const std::string& temp = "") {
    Monitoring monitoring(archive, flags);
    monitoring.params.processId = 0;
    monitoring.refusedEvent = IMON_EVT_REGSNAP_PROGRESS;
    mw::CopyText(monitoring.params.tempFolder, temp);
    const DWORD result = IMonitor_Begin(&monitoring.params, &monitoring.handle);
    CHECK(monitoring.handle == nullptr);
    return result;
  };
  CHECK(IMonitor_Begin(nullptr, nullptr) == IMON_ERR_ARGUMENT);
  CHECK(begin(folder.Path(), 0) == IMON_ERR_PROGRAM);
  CHECK(begin(file, IMON_FLAG_NOLAUNCH) == IMON_ERR_ARCHIVE);
  CHECK(begin(folder.Path(), IMON_FLAG_NOLAUNCH | IMON_FLAG_APPEND) == IMON_ERR_ARCHIVE);
  CHECK(begin(folder.Path(), IMON_FLAG_NOLAUNCH, file) == IMON_ERR_TEMP_FOLDER);
  CHECK(begin(folder.Path(), IMON_FLAG_NOLAUNCH | IMON_FLAG_REGSNAPSHOT) == IMON_ERR_NOT_STARTED);

  Monitoring refusedByClient(folder.Path(), IMON_FLAG_NOLAUNCH);
  CHECK(IMonitor_ValidateParams(&refusedByClient.params) == IMON_PARAMS_VALID);
  CHECK(IMonitor_Begin(&refusedByClient.params, &refusedByClient.handle) == 18);
  CHECK(mw::ListFolder(folder.Path()).size() == 1);
}

TEST_CASE("an empty block gets an archive and a work folder in the temporary folder") {
  MonitorParams params{.program = "setup.exe"};
  IMonitor_GetDefaults(&params);
  const std::string folder = mw::JoinPath(mw::TempFolder(), "VSBACKUP000");
  CHECK(std::string(params.archive) == folder + "\\VSRV000.bta");
  CHECK(ReadTestFile(params.archive).empty());
  CHECK(std::string(params.changeLog) == folder + "\\~VSRV000\\chglog.dif");
  CHECK(std::string(params.workingFolder) == mw::CurrentFolder());
  CHECK(std::string(params.description).starts_with("setup.exe("));
}

TEST_CASE("a run without changes reports each step once and leaves nothing; an ended handle is refused") {
  const ScratchFolder folder;
  Monitoring quiet(folder.Path(), 0);
  quiet.Begin();
  CHECK(IMonitor_IsMonitoring(IdleProcess()) == 1);
  CHECK(IMonitor_Pause(quiet.handle) == IMON_OK);
  CHECK(IMonitor_Resume(quiet.handle) == IMON_OK);
  CHECK(IMonitor_Stop(quiet.handle) == IMON_OK);
  CHECK(IMonitor_Pause(quiet.handle) == IMON_ERR_FAILED);
  quiet.Finish();
  CHECK(quiet.events == Codes{21, 22, 26, 32, 34, 38});

  Monitoring aborted(folder.Path(), 0);
  aborted.Begin();
  CHECK(IMonitor_Abort(aborted.handle) == IMON_OK);
  for (const auto call : {IMonitor_Pause, IMonitor_Resume, IMonitor_Stop, IMonitor_Abort, IMonitor_PostProcess}) {
    CHECK(call(aborted.handle) == IMON_ERR_FAILED);
    CHECK(call(quiet.handle) == IMON_ERR_FAILED);
  }
  CHECK(aborted.events == Codes{23});
  CHECK(mw::ListFolder(folder.Path()).empty());
}

TEST_CASE("a handle that is closed without post-processing takes its empty work folder along") {
  const ScratchFolder folder;
  Monitoring run(folder.Path(), 0);
  run.Begin();
  CHECK(IMonitor_Stop(run.handle) == IMON_OK);
  IMonitor_CloseHandle(run.handle);
  IMonitor_CloseHandle(run.handle);
  CHECK(run.events == Codes{26, 38});
  CHECK(!mw::PathExists(run.params.tempFolder));
  CHECK(IMonitor_PostProcess(run.handle) == IMON_ERR_FAILED);
}

TEST_CASE("logged files are checked against the disk, and every earlier version that is needed is packed") {
  const ScratchFolder folder;
  const ScratchFolder app;
  Monitoring run(folder / "Undo archives", 0);
  mw::CopyText(run.params.description, "Example 1.0");
  run.params.headerWord = 77;
  run.Begin();
  run.log.Add(Record(kAdded, kFile, app.Write("added", "")));
  run.log.Add(Record(kAdded, kFile, app / "added and gone"));
  run.log.Add(Record(kAdded, kFolder, app / "folder that is gone"));
  run.log.Add(Record(kDeleted, kFolder, app / "removed"));
  run.LogFile(kModified, app.Write("untouched", "same"), 1);
  run.LogFile(kModified, app.Write("patched", "abcdefgh"), 2);
  RewriteUnnoticed(app / "patched", "efghabcd");
  run.LogFile(kDeleted, app.Write("back", "first"), 3);
  app.Write("back", "second");
  SetFileAttributesA(app.Write("missing", "hidden").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
  run.LogFile(kModified, app / "missing", 4);
  mw::RemoveFile(app / "missing");
  run.log.Add(Record(kModified, kFile, app.Write("unsaved", "")));
  WriteTestFile(run.WorkFile("Missed.txt"), "a child process\r\n");
  run.Finish();

  CHECK(run.events == Codes{26, 32, 72, 32, 33, 72, 33, 34, 35, 36, 37, 38});
  CHECK(run.packingResult == 0);
  CHECK(run.unrecorded == Lines{"a child process", app / "unsaved: its earlier version was not saved"});
  CHECK(!mw::PathExists(run.params.tempFolder));
  const UnpackedArchive archive(run.params.archive);
  CHECK(archive.Changes(MAKEDIF_TYPE_ANY, app / "") == Lines{"+added", "*back", "-missing", "*patched", "-removed"});
  CHECK(archive.Members() == Lines{"00002", "00003", "00004", "vsundo.dif", "vsundo.hdr"});
  CHECK(archive.EarlierVersionOf(app / "missing") == "hidden");
  CHECK(std::string(archive.Header().description) == "Example 1.0");
  CHECK(archive.Header().callerWordA == 77);
  CHECK(archive.Header().statistics.liveRecords == 5);
}

TEST_CASE("contents decide with the checksum flag, and INI files are kept whole only when entries cannot tell") {
  const ScratchFolder folder;
  const ScratchFolder app;
  Monitoring run(folder.Path(), IMON_FLAG_XSUMFILES | IMON_FLAG_INICONTENT);
  run.Begin();
  run.LogFile(kModified, app.Write("swapped", "abcdefgh"), 1);
  run.LogFile(kModified, app.Write("touched", "same"), 2);
  run.LogFile(kModified, app.Write("plain.INI", "[s]\r\na=1\r\n"), 3);
  run.LogFile(kModified, app.Write("long.ini", "[s]\r\na=" + std::string(300, 'x')), 4);
  app.Write("swapped", "efghabcd");
  app.Write("touched", "same");
  app.Write("plain.INI", "[s]\r\na=2\r\n");
  app.Write("long.ini", "[s]\r\na=2\r\n");
  run.Finish();

  const UnpackedArchive archive(run.params.archive);
  CHECK(archive.Changes(MAKEDIF_TYPE_ANY, app / "") == Lines{"*long.ini", "*swapped", "*plain.INI[s] a:1>2"});
  CHECK(archive.Members() == Lines{"00001", "00002", "00004", "vsundo.dif", "vsundo.hdr"});
}

TEST_CASE("the registry's changes are found by type and bytes, with a record for every key that came or went") {
  const ScratchFolder folder;
  const ScratchKey key(HKEY_CURRENT_USER, "Software\\Watched");
  const auto top = mw::RegKey::Create(key.Root(), key.Path()).value();
  for (const char* name : {"", "retyped", "same", "Swapped"}) top.SetValue(name, REG_BINARY, "abcdefgh");
  for (const char* name : {"a-b", "Ab", "B", "Gone\\Empty"}) mw::RegKey::Create(top.Get(), name);
  mw::WriteRegString(top.Get(), "Gone", "v", "old");

  Monitoring run(folder.Path(), IMON_FLAG_REGSNAPSHOT);
  run.Begin();
  top.DeleteValue("");
  top.SetValue("retyped", REG_NONE, "abcdefgh");
  top.SetValue("Swapped", REG_BINARY, "efghabcd");
  top.SetString(std::string(300, 'n'), "x");
  mw::DeleteRegTree(top.Get(), "Gone");
  mw::RegKey::Create(top.Get(), "aa\\Empty");
  mw::WriteRegString(top.Get(), "B", "v", "new");
  run.Finish();

  const UnpackedArchive archive(run.params.archive);
  CHECK(archive.Changes(MAKEDIF_TYPE_ANY, "Watched") ==
        Lines{"- :abcdefgh>", "* retyped:abcdefgh>abcdefgh", "* Swapped:abcdefgh>efghabcd", "+\\aa", "+\\aa\\Empty",
              "+\\B v:>new", "-\\Gone", "-\\Gone v:old>", "-\\Gone\\Empty"});
  CHECK(archive.Members() == Lines{"vsundo.dif", "vsundo.hdr"});
  REQUIRE(run.unrecorded.size() == 1);
  CHECK(run.unrecorded[0].ends_with("nnn: the name is too long"));
}

TEST_CASE("a failed second snapshot and an unreadable log are reported, and the other changes kept") {
  const ScratchFolder folder;
  Monitoring run(folder.Path(), IMON_FLAG_REGSNAPSHOT);
  run.Begin();
  run.refusedEvent = IMON_EVT_REGSNAP_PROGRESS;
  run.log.Add(Record(kAdded, kFile, folder.Write("added", "")));
  WriteTestFile(run.WorkFile("broken.dif"), "not a log");
  run.Finish();

  CHECK(run.unrecorded.size() == 2);
  const UnpackedArchive archive(run.params.archive);
  CHECK(archive.Changes(kFile, folder / "") == Lines{"+added"});
  CHECK(archive.Members() == Lines{"broken.dif", "vsundo.dif", "vsundo.hdr"});
}

TEST_CASE("a registry too large for the archive's drive is reported as such, and the other changes kept") {
  const ScratchFolder folder;
  const SmallDrive drive('S', 1024);
  Monitoring run(drive.Root() + "Undo", IMON_FLAG_REGSNAPSHOT);
  run.params.registryRoots = nullptr;
  run.Begin();
  run.log.Add(Record(kAdded, kFile, folder.Write("added", "")));
  run.Finish();

  CHECK(run.unrecorded == Lines{"The changes to the registry: the disk has no room for its snapshots"});
  CHECK(UnpackedArchive(run.params.archive).Changes(MAKEDIF_TYPE_ANY, folder / "") == Lines{"+added"});
}

TEST_CASE("a change log that cannot be written when the program ends is reported") {
  const ScratchFolder folder;
  Monitoring run(folder.Path(), 0);
  run.params.processId = 0;
  mw::CopyText(run.params.program, mw::JoinPath(mw::SystemFolder(), "cmd.exe"));
  mw::CopyText(run.params.arguments, "/c echo>" + (folder / "added"));
  IMonitor_GetDefaults(&run.params);
  const std::string log = run.WorkFile(mw::IsWindowsNT() ? "chglog.dif" : "95Revert.Dif");
  REQUIRE(CreateDirectoryA(log.c_str(), nullptr));
  run.Begin();
  REQUIRE(WaitUntil([&] { return run.isOver.load(); }));
  REQUIRE(RemoveDirectoryA(log.c_str()));
  run.Finish();
  CHECK(run.unrecorded == Lines{"The changes to files: their log could not be written"});
}

TEST_CASE("a file that goes at the next start is saved without replacing a version that has no record") {
  const ScratchFolder folder;
  Monitoring first(folder.Path(), 0);
  first.Begin();
  WriteTestFile(first.WorkFile("00001"), "of a lost log");
  WriteTestFile(first.WorkFile("00003"), "of a lost log");
  REQUIRE(mw::DeleteAtNextStart(folder.Write("one", "first")));
  first.Finish();

  Monitoring second(first.params.archive, IMON_FLAG_APPEND);
  second.Begin();
  REQUIRE(mw::DeleteAtNextStart(folder.Write("two", "second")));
  second.Finish();

  const UnpackedArchive archive(first.params.archive);
  CHECK(archive.Members() == Lines{"00001", "00002", "00003", "00005", "vsundo.dif", "vsundo.hdr"});
  CHECK(archive.EarlierVersionOf(folder / "one") == "first");
  CHECK(archive.EarlierVersionOf(folder / "two") == "second");
}

TEST_CASE("an append to an archive whose commit was killed between its renames adds to the earlier archive") {
  const ScratchFolder folder;
  Monitoring first(folder.Path(), 0);
  first.Begin();
  first.log.Add(Record(kAdded, kFile, folder.Write("one", "")));
  first.Finish();
  // Windows 9x swaps an archive by renames, and a kill may leave its path empty with the archive whole beside it.
  const std::string archive = first.params.archive;
  const std::string whole = ReadTestFile(archive);
  mw::RemoveFile(archive);
  WriteTestFile(mw::EarlierPath(archive), whole);
  WriteTestFile(mw::ReplacementPath(archive), whole.substr(0, 100));

  Monitoring second(archive, IMON_FLAG_APPEND);
  CHECK(IMonitor_ValidateParams(&second.params) == IMON_PARAMS_VALID);
  second.Begin();
  second.log.Add(Record(kAdded, kFile, folder.Write("two", "")));
  second.Finish();
  CHECK(UnpackedArchive(archive).Changes(kFile, folder / "") == Lines{"+one", "+two"});
  CHECK(mw::ListFolder(folder.Path(), "~mw*").empty());
}

TEST_CASE("the caller can skip every record, or stop the packing, which keeps the work folder") {
  for (const DWORD event : {IMON_EVT_CHECKPERCENT, IMON_EVT_ZIPPERCENT}) {
    const ScratchFolder folder;
    Monitoring run(folder.Path(), 0);
    run.refusedEvent = event;
    run.Begin();
    run.LogFile(kModified, folder.Write("file", "earlier"), 1);
    folder.Write("file", "later");
    run.Finish();
    CHECK(run.packingResult == (event == IMON_EVT_ZIPPERCENT ? std::optional<int>(archive::kAborted) : std::nullopt));
    CHECK(ReadTestFile(run.WorkFile("00001")) == "earlier");
    CHECK(!mw::PathExists(run.params.archive));
  }
}

TEST_CASE("appending to an archive whose difference file cannot be read leaves it alone") {
  const ScratchFolder folder;
  folder.Write("vsundo.dif", "damaged");
  REQUIRE(OnHost("zip old.bta vsundo.dif", folder.Path()).code == 0);
  const std::string before = folder.Read("old.bta");
  Monitoring run(folder / "old.bta", IMON_FLAG_APPEND);
  run.Begin();
  run.log.Add(Record(kAdded, kFile, folder.Write("added", "")));
  run.Finish();
  CHECK(run.packingResult == archive::kDamaged);
  CHECK(folder.Read("old.bta") == before);
  CHECK(mw::IsFile(run.WorkFile("test.dif")));
}

TEST_CASE("members are stored as named, and an append replaces those that an older archive names in capitals") {
  const ScratchFolder folder;
  Monitoring first(folder.Path(), 0);
  first.Begin();
  first.log.Add(Record(kAdded, kFile, folder.Write("one", "")));
  first.Finish();
  CHECK(UnpackedArchive(first.params.archive).Members() == Lines{"vsundo.dif", "vsundo.hdr"});

  const std::string capitals = "mkdir old && cd old && unzip -q " + HostPath(first.params.archive) +
                               " && mv vsundo.dif VSUNDO.DIF && mv vsundo.hdr VSUNDO.HDR && zip -q ../old.bta *";
  REQUIRE(OnHost(capitals, folder.Path()).code == 0);
  Monitoring second(folder / "old.bta", IMON_FLAG_APPEND);
  second.Begin();
  second.log.Add(Record(kAdded, kFile, folder.Write("two", "")));
  second.Finish();
  const UnpackedArchive archive(folder / "old.bta");
  CHECK(archive.Members() == Lines{"vsundo.dif", "vsundo.hdr"});
  CHECK(archive.Changes(kFile, folder / "") == Lines{"+one", "+two"});
}

TEST_CASE("RunOnce commands of the setup are wrapped whole, and no other is touched") {
  const ScratchFolder folder;
  const ScratchKey key(HKEY_LOCAL_MACHINE, kRunOnce);
  const auto runOnce = mw::RegKey::Create(key.Root(), key.Path()).value();
  const std::string setup = folder.Write("Second half\\setup.exe", "");
  const std::string name = "(Mendwell EventUndo) MonitorOnce";
  runOnce.SetString(name + "2", "of another installation");
  runOnce.SetString("Older", "older.exe");

  Monitoring run(folder.Path(), IMON_FLAG_REGSNAPSHOT);
  mw::CopyText(run.params.description, "Example");
  run.Begin();
  runOnce.SetString("A", "\"" + setup + "\" /x \"a b\"");
  runOnce.SetString("B", "rundll32.exe a.dll,Finish");
  run.Finish();

  const auto wrapped = [&](const std::string& command) {
    return "instwatch.exe /launch=\"" + command + "\" /zip=\"" + run.params.archive +
           R"(" /automonitor /continue /description="Example" /monitorchildren /showicon /showprogress)";
  };
  CHECK(runOnce.String(name + "1") == wrapped("\"" + mw::ShortPath(setup) + "\" /x \"a b\""));
  CHECK(runOnce.String(name + "2") == "of another installation");
  CHECK(runOnce.String(name + "3") == wrapped("rundll32.exe a.dll,Finish"));
  CHECK(runOnce.Values().size() == 4);
  CHECK(UnpackedArchive(run.params.archive).Changes(kValue, name).size() == 2);
}

TEST_CASE("what the shell writes in its folders meanwhile is recorded, and an entry that it could not keep is named") {
  const ScratchFolder folder;
  const std::string programs = SpecialFolder(CSIDL_PROGRAMS);
  const std::string common = SpecialFolder(CSIDL_COMMON_PROGRAMS);
  const std::string windows = mw::WindowsFolder();
  const std::string group = mw::JoinPath(programs, "Sample Group");
  const std::string commonGroup = mw::JoinPath(common, "Sample Common");
  const std::string shut = mw::JoinPath(programs, "Sample Shut");
  const mw::ScopeExit cleanUp([&] {
    for (const std::string& made : {group, commonGroup, mw::JoinPath(programs, "Sample New"), shut})
      mw::RemoveTree(made);
    for (const char* file : {"PROGMAN.INI", "SAMPLE.GRP", "SAMPLE2.GRP"}) mw::RemoveFile(mw::JoinPath(windows, file));
  });
  const std::pair<std::string, const char*> kBefore[] = {
      {group + "\\kept.lnk", "kept before"},     {group + "\\gone.lnk", "gone before"},
      {group + "\\unkept.lnk", "unkept before"}, {commonGroup + "\\common.lnk", "common before"},
      {windows + "\\SAMPLE.GRP", "PMCC before"}, {windows + "\\PROGMAN.INI", "[Groups]\r\nGroup1=SAMPLE.GRP\r\n"},
  };
  for (const auto& [path, content] : kBefore) WriteTestFile(path, content);
  WriteTestFile(shut + "\\unseen.lnk", "");

  Monitoring run(folder.Path(), 0);
  const ImportPatch unlisted("FindFirstFileA", FindUnlessShut, GetModuleHandleA("dlundo.dll"));
  {
    const ImportPatch failing("CopyFileA", CopyUnlessUnkept, GetModuleHandleA("dlundo.dll"));
    run.Begin();
  }
  // The shell, which nobody watches, does this for the setup.
  WriteTestFile(group + "\\kept.lnk", "kept after");
  mw::RemoveFile(group + "\\gone.lnk");
  mw::RemoveFile(group + "\\unkept.lnk");
  WriteTestFile(group + "\\new one.lnk", "new");
  WriteTestFile(programs + "\\Sample New\\item.lnk", "new");
  mw::RemoveTree(commonGroup);
  WriteTestFile(windows + "\\PROGMAN.INI", "[Groups]\r\nGroup1=SAMPLE.GRP\r\nGroup2=" + windows + "\\SAMPLE2.GRP\r\n");
  WriteTestFile(windows + "\\SAMPLE.GRP", "PMCC after");
  WriteTestFile(windows + "\\SAMPLE2.GRP", "PMCC new");
  run.Finish();

  CHECK(run.unrecorded == Lines{shut + ": what the shell changed in it could not be listed",
                                group + "\\unkept.lnk: its earlier version was not saved"});
  CHECK(!mw::PathExists(run.params.tempFolder));
  const UnpackedArchive archive(run.params.archive);
  CHECK(Sorted(archive.Changes(kFile | kFolder, programs + "\\")) ==
        Lines{"*Sample Group\\kept.lnk", "+Sample Group\\new one.lnk", "+Sample New", "+Sample New\\item.lnk",
              "-Sample Group\\gone.lnk"});
  CHECK(Sorted(archive.Changes(kFile | kFolder, common + "\\")) ==
        Lines{"-Sample Common", "-Sample Common\\common.lnk"});
  CHECK(Sorted(archive.Changes(kFile, windows + "\\")) == Lines{"*PROGMAN.INI", "*SAMPLE.GRP", "+SAMPLE2.GRP"});
  for (const auto& [path, content] : kBefore) {
    if (!path.ends_with("unkept.lnk")) CHECK(archive.EarlierVersionOf(path) == content);
  }
}
