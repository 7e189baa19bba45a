// w95watch over a driver that the test plays, for what the real one never does: registry records, refusals, and notices
// at the worst moment. The tests in standins/capture/ run it over the real one.
#include <atomic>
#include <deque>

#include "interfaces/change_monitor.h"
#include "interfaces/watchsrv.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "testkit/testkit.h"
#include "win9x/w95watch/test_log.h"

using namespace change_monitor;
using namespace watchsrv;
using namespace mw::test;

namespace {

struct Script {
  DWORD initStatus = kDone;
  DWORD startStatus = kDone;
  std::deque<ChangeRecord> changes;
  std::function<bool()> onFirstChange = [] { return true; };

  MonitorStartRequest request = {};
  mw::Handle worker;
  Notice notice = {};
  DWORD state = 0;
  size_t next = 0;
  std::atomic<int> listings = 0;
  std::atomic<int> acknowledgements = 0;
  std::atomic<int> ends = 0;
};
Script* script;

}  // namespace

extern "C" __declspec(dllexport) BOOL AnswerDriverCall(DWORD code, void* input, void* output) {
  DWORD& status = *static_cast<DWORD*>(output);
  switch (code) {
    case W95SRVR_IOCTL_INIT:
      status = script->initStatus;
      return TRUE;
    case W95SRVR_IOCTL_START:
      script->request = *static_cast<MonitorStartRequest*>(input);
      script->worker.Reset(mw::SystemCall<HANDLE WINAPI(DWORD, BOOL, DWORD)>("KERNEL32", "OpenThread")(
          THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId()));
      *static_cast<Reply*>(output) = {script->startStatus, 77};
      return TRUE;
    case W95SRVR_IOCTL_SETSTATE:
      script->state = static_cast<StateRequest*>(input)->state;
      status = static_cast<StateRequest*>(input)->monitorId == 77 ? kDone : kRefused;
      return TRUE;
    case W95SRVR_IOCTL_FIRSTCHANGE:
      ++script->listings;
      if (!script->onFirstChange()) return FALSE;
      [[fallthrough]];
    case W95SRVR_IOCTL_NEXTCHANGE:
      static_cast<ChangeCursor*>(input)->record =
          script->next < script->changes.size() ? &script->changes[script->next++] : nullptr;
      return TRUE;
    case W95SRVR_IOCTL_ACK:
      script->acknowledgements += *static_cast<Notice**>(input) == &script->notice;
      return TRUE;
    default:
      script->ends += code == W95SRVR_IOCTL_END;
      return FALSE;
  }
}

namespace {

// A copy of the library with the scripted driver beside it.
struct Client : Script {
  Client() {
    script = this;
    home.Write("w95watch.dll", ReadTestFile(SuitePath("w95watch.dll")));
    home.Write(kFileName, ReadTestFile(FixturePath("scripted\\WATCHSRV.VXD")));
  }
  ~Client() {
    if (handle) Stop();
    if (worker) JoinThread(worker.Get());
  }

  bool Load() {
    library.Reset(LoadLibraryA((home / "w95watch.dll").c_str()));
    return static_cast<bool>(library);
  }

  template <typename Function>
  Function Export(const char* name) {
    return mw::FindExport<std::remove_pointer_t<Function>>(library.Get(), name);
  }

  DWORD Start(DWORD flags = kWatchProcess, DWORD processId = GetCurrentProcessId()) {
    if (!library) REQUIRE(Load());
    const auto note = [](const FinalNotice* notice, void* client)
                          WINAPI { static_cast<Client*>(client)->finalNotices.push_back(*notice); };
    return Export<Win9xStartMonitorByPid>("W95CLNT_StartMonitorByPid")(processId, folder.data(), flags, note, this,
                                                                       &handle);
  }

  DWORD Stop(BOOL notify = FALSE) { return Export<StopMonitor>("W95CLNT_StopMonitor")(handle, notify); }

  void SendNotice(DWORD code) {
    notice = {77, request.clientRecord, code};
    QueueUserAPC(request.noticeRoutine, worker.Get(), reinterpret_cast<ULONG_PTR>(&notice));
  }

  void AddFile(WORD type, const std::string& path, DWORD backupNumber = 0) {
    ChangeRecord& change = changes.emplace_back(ChangeRecord{type});
    mw::CopyText(change.file.path, path);
    mw::CopyText(change.file.backupName, mw::Format("%05lu", backupNumber));
    change.file.old = {{1, 2}, {}, {3, 4}, 5, 6, FILE_ATTRIBUTE_HIDDEN, backupNumber};
  }

  void AddKey(WORD type, const char* path) { changes.emplace_back(ChangeRecord{type}).key = {path}; }
  void AddValue(WORD type, ValueChange value) { changes.emplace_back(ChangeRecord{type}).value = value; }
  std::string LogPath() const { return home / "monitor\\95Revert.Dif"; }

  const ScratchFolder home;
  std::string folder = home / "monitor";
  mw::Module library;
  Handle handle = nullptr;
  std::vector<FinalNotice> finalNotices;
};

std::string BytesOf(const DifValueData& value) { return std::string(reinterpret_cast<char*>(value.data), value.size); }

}  // namespace

TEST_CASE_FIXTURE(Client, "the library loads only over a driver that is ready") {
  for (const DWORD status : {kNoBaseDriver, kWrongBaseDriver, kRefused}) {
    initStatus = status;
    CHECK_FALSE(Load());
  }
  initStatus = kDone;
  CHECK(Load());
  library.Reset();
  REQUIRE(mw::RemoveFile(home / kFileName));
  CHECK_FALSE(Load());
}

TEST_CASE("flags become the driver's mode and state, or are refused") {
  const struct {
    DWORD flags, result, mode, state;
  } cases[] = {{0x2, kOk, 0x2, 1024}, {0x80E, kOk, 0x4, 2048}, {0x72, kOk, 0x72, 1024},
               {0x42, kBadArgument},  {0x10, kBadArgument},    {0x8, kBadArgument}};
  for (const auto& expected : cases) {
    CAPTURE(expected.flags);
    Client client;
    CHECK(client.Start(expected.flags) == expected.result);
    CHECK(DWORD{client.request.mode} == expected.mode);
    CHECK(DWORD{client.request.state} == expected.state);
  }
}

TEST_CASE_FIXTURE(Client, "a start needs a running process, a folder and the driver's consent") {
  CHECK(Start(kWatchProcess, 0) == kBadArgument);
  const RunningProgram ended("cmd /c exit");
  ended.Finish();
  CHECK(Start(kWatchProcess, ended.Id()) == kBadArgument);
  CHECK(Export<IsMonitoring>("W95CLNT_IsMonitoring")(ended.Id()) == kBadArgument);

  folder = home / "two\\levels";
  CHECK(Start() == kBadArgument);

  folder = home / "monitor\\";
  startStatus = kRefused;
  CHECK(Start() == kNotStarted);
  CHECK(handle == nullptr);
  CHECK(std::string(folder.c_str()) == home / "monitor");
  CHECK(std::string(request.folder) == home / "monitor");
}

TEST_CASE_FIXTURE(Client, "every sort of change record reaches the difference file") {
  const std::string created = home.Write("created.txt", "abc");
  const std::string modified = home.Write("modified.txt", "abcd");
  const char* const key = "HKEY_LOCAL_MACHINE\\Software\\Kept";
  BYTE before[] = {'o', 'l', 'd'};
  BYTE after[] = {'n', 'e', 'w', '!'};
  AddFile(W95SRVR_FILE_CREATED, created);
  AddFile(W95SRVR_FILE_CREATED, home / "vanished.txt");
  AddFile(W95SRVR_FILE_MODIFIED, modified, 7);
  AddFile(W95SRVR_FILE_DELETED, "C:\\deleted.txt", 8);
  AddFile(W95SRVR_DIR_CREATED, "C:\\New");
  AddFile(W95SRVR_DIR_DELETED, "C:\\Old");
  AddFile(6, "C:\\unknown.txt");
  AddKey(W95SRVR_KEY_CREATED, "HKEY_LOCAL_MACHINE\\Software\\New");
  AddKey(W95SRVR_KEY_DELETED, "HKEY_LOCAL_MACHINE\\Software\\Old");
  AddValue(W95SRVR_VALUE_CREATED, {"A", key, {REG_BINARY, 4, after}});
  AddValue(W95SRVR_VALUE_DELETED, {"D", key, {REG_BINARY, 3, before}});
  AddValue(W95SRVR_VALUE_MODIFIED, {"M", key, {REG_BINARY, 3, before}, {REG_SZ, 4, after}});
  REQUIRE(Start() == kOk);
  REQUIRE(Stop() == kOk);

  const auto log = ReadLog(LogPath());
  CHECK(log.size() == 10);
  CHECK(log.at("added file " + created).newData.file.sizeLow == 3);
  CHECK(log.at("modified file " + modified).newData.file.sizeLow == 4);
  const DifFileData expected = {0, {3, 4}, 5, 6, FILE_ATTRIBUTE_HIDDEN, 7, {1, 2}};
  CHECK(memcmp(&log.at("modified file " + modified).oldData.file, &expected, sizeof expected) == 0);
  CHECK(log.at("deleted file C:\\deleted.txt").oldData.file.backupNumber == 8);
  for (const char* line :
       {"added folder C:\\New", "deleted folder C:\\Old", "added key HKEY_LOCAL_MACHINE\\Software\\New",
        "deleted key HKEY_LOCAL_MACHINE\\Software\\Old"}) {
    CHECK_MESSAGE(log.contains(line), line);
  }
  CHECK(BytesOf(log.at(mw::Format("added value %s:A", key)).newData.value) == "new!");
  CHECK(BytesOf(log.at(mw::Format("deleted value %s:D", key)).oldData.value) == "old");
  const DifRecord& value = log.at(mw::Format("modified value %s:M", key));
  CHECK(BytesOf(value.oldData.value) + BytesOf(value.newData.value) == "oldnew!");
  CHECK(value.newData.value.type == REG_SZ);
  CHECK(finalNotices.empty());
}

TEST_CASE_FIXTURE(Client, "the system's own files are skipped below the Windows folder, and only there") {
  DWORD number = 0;
  for (const char* name : {"system.dat", "Profiles\\Ann\\USER.DAT", "REGWATCH.INI", "WININIT.INI"}) {
    AddFile(W95SRVR_FILE_DELETED, mw::JoinPath(mw::WindowsFolder(), name), ++number);
    SetFileAttributesA(home.Write(mw::Format("monitor\\%05lu", number), "").c_str(), FILE_ATTRIBUTE_READONLY);
  }
  AddFile(6, "C:\\Setup\\WININIT.TMP");
  mw::CopyText(changes.back().file.backupName, mw::JoinPath(mw::WindowsFolder(), "WinInit.Ini"));
  REQUIRE(Start() == kOk);
  SUBCASE("nothing else has changed") {
    CHECK(Stop() == kNoChanges);
    CHECK(mw::ListFolder(folder).empty());
  }
  SUBCASE("a program has a file of such a name") {
    const std::string path = mw::WindowsFolder() + " Games\\USER.DAT";
    AddFile(W95SRVR_FILE_DELETED, path, 9);
    home.Write("monitor\\00009", "");
    CHECK(Stop() == kOk);
    CHECK(ReadLog(LogPath()).contains("deleted file " + path));
    CHECK(mw::ListFolder(folder, "0*").size() == 1);
  }
}

TEST_CASE_FIXTURE(Client, "a log that cannot be written is reported, and leaves no file") {
  AddFile(W95SRVR_DIR_CREATED, "C:\\New");
  REQUIRE(Start() == kOk);
  home.Write("monitor\\95Revert.Dif", "stale");
  std::optional<FailingWrite> fullDisk;
  SUBCASE("the disk is full") { fullDisk.emplace(1); }
  SUBCASE("the driver fails") {
    onFirstChange = [] { return false; };
  }
  const DWORD result = Stop(TRUE);
  fullDisk.reset();
  CHECK(result == kLogNotWritten);
  CHECK_FALSE(mw::PathExists(LogPath()));
  REQUIRE(finalNotices.size() == 1);
  CHECK(finalNotices[0].result == kLogNotWritten);
}

TEST_CASE_FIXTURE(Client, "a handle works until the monitoring is over, and is harmless afterwards") {
  REQUIRE(Start() == kOk);
  const auto suspend = Export<SuspendMonitor>("W95CLNT_SuspendMonitor");
  const auto resume = Export<ResumeMonitor>("W95CLNT_ResumeMonitor");
  CHECK((suspend(handle) == 1 && state == 2048));
  CHECK((resume(handle) == 1 && state == 1024));
  CHECK(suspend(nullptr) == kBadArgument);
  CHECK(resume(&state) == 0);
  CHECK(Export<StopMonitor>("W95CLNT_StopMonitor")(&state, FALSE) == kBadArgument);

  SendNotice(5);
  REQUIRE(WaitUntil([this] { return acknowledgements == 1; }));
  CHECK(Stop() == kNoChanges);
  JoinThread(worker.Get());
  CHECK(ends == 1);

  const Handle expired = handle;
  REQUIRE(Start() == kOk);
  CHECK(Export<StopMonitor>("W95CLNT_StopMonitor")(expired, TRUE) == kAlreadyOver);
  CHECK(suspend(expired) == 0);
  CHECK(suspend(handle) == 1);
}

TEST_CASE_FIXTURE(Client, "a stop that races the final notice waits for the one log") {
  AddFile(W95SRVR_DIR_CREATED, "C:\\New");
  std::atomic<bool> stopping = false;
  onFirstChange = [&] {
    WaitUntil([&] { return stopping.load(); });
    Sleep(200);  // Lets a stop that does not wait get ahead. One that does wait passes however long this takes.
    return true;
  };
  REQUIRE(Start() == kOk);
  SendNotice(watchsrv::kNoticeOver);
  REQUIRE(WaitUntil([this] { return listings == 1; }));
  stopping = true;
  CHECK(Stop(TRUE) == kAlreadyOver);
  CHECK(ReadLog(LogPath()).size() == 1);

  JoinThread(worker.Get());
  CHECK((listings == 1 && acknowledgements == 1 && ends == 1));
  REQUIRE(finalNotices.size() == 1);
  CHECK((finalNotices[0].code == 2 && finalNotices[0].monitor == handle && finalNotices[0].result == kOk));
}
