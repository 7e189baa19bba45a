// NTWATCH.DLL bound by name as the undo engine binds it, with the change log where the engine puts it.
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "interfaces/change_monitor.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"
#include "undo/engine/store/makedif.h"

using namespace change_monitor;
using namespace mw::test;

namespace {

template <typename Function>
Function Export(const char* name) {
  static const HMODULE client = LoadLibraryA(kNtClient);
  const Function function = mw::FindExport<std::remove_pointer_t<Function>>(client, name);
  REQUIRE(static_cast<bool>(function));
  return function;
}

// The records by what they say, as in "modified file C:\a".
std::map<std::string, DifRecord> ReadChangeLog(const std::string& path) {
  std::map<std::string, DifRecord> records;
  DifHandle file = MAKEDIF_OpenFile(path.c_str());
  if (file == nullptr) return records;
  const std::map<DWORD, const char*> words = {{MAKEDIF_STATE_ADDED, "added"},
                                              {MAKEDIF_STATE_DELETED, "deleted"},
                                              {MAKEDIF_STATE_MODIFIED, "modified"},
                                              {MAKEDIF_TYPE_DIR, "folder"},
                                              {MAKEDIF_TYPE_FILE, "file"}};
  DifRecord record;
  DifFindHandle* const search =
      MAKEDIF_FindFirst(&file, MAKEDIF_TYPE_ANY, MAKEDIF_STATE_CHANGES, nullptr, nullptr, nullptr, &record);
  for (bool more = search != nullptr; more; more = MAKEDIF_FindNext(search, &record)) {
    records[mw::Format("%s %s %s", words.at(record.state), words.at(record.kind), record.path)] = record;
  }
  MAKEDIF_FindClose(search);
  MAKEDIF_CloseFile(file);
  return records;
}

std::vector<std::string> Keys(const std::map<std::string, DifRecord>& records) {
  std::vector<std::string> keys;
  for (const auto& [key, record] : records) keys.push_back(key);
  return keys;
}

bool operator==(const FILETIME& left, const FILETIME& right) { return CompareFileTime(&left, &right) == 0; }

constexpr FILETIME kLongAgo = {0xD53E8000, 0x01BF53EB};  // 1 January 2000

void BackDate(const std::string& path) {
  const mw::File file = mw::File::Open(path, GENERIC_WRITE, 0, OPEN_EXISTING);
  REQUIRE(SetFileTime(file.Get(), nullptr, nullptr, &kLongAgo));
}

struct Client {
  DWORD Launch(const std::string& script, const std::string& logPath) {
    return Export<NtStartMonitor>("NTWATCH_StartMonitor")("cmd.exe", ("/c " + script).c_str(), files.Path().c_str(),
                                                          logPath.c_str(), folder.data(), kWatchProcessTree, OnOver,
                                                          this, &handle);
  }

  DWORD Attach(DWORD processId, DWORD flags = kWatchProcessTree, NtCallback callback = OnOver) {
    return Export<NtStartMonitorByPid>("NTWATCH_StartMonitorByPid")(processId, 0, LogPath().c_str(), folder.data(),
                                                                    flags, callback, this, &handle);
  }

  DWORD Stop(Handle monitor) { return Export<StopMonitor>("W95CLNT_StopMonitor")(monitor, FALSE); }
  DWORD Suspend(Handle monitor) { return Export<SuspendMonitor>("W95CLNT_SuspendMonitor")(monitor); }
  DWORD Resume(Handle monitor) { return Export<ResumeMonitor>("W95CLNT_ResumeMonitor")(monitor); }
  static DWORD IsWatched(DWORD processId) { return Export<IsMonitoring>("W95CLNT_IsMonitoring")(processId); }

  // The engine's has a doubled backslash: it cuts the folder after its last one, and then adds one.
  std::string LogPath() const { return work.Path() + "\\\\chglog.dif"; }
  std::string EarlierVersion(const DifRecord& record) const {
    return work / mw::Format("%05lu", record.oldData.file.backupNumber);
  }

  // The notice is sent once the log is complete; the log is read in it, as the engine's events would have it read.
  static void WINAPI OnOver(void* context) {
    auto& client = *static_cast<Client*>(context);
    client.logAtNotice = ReadChangeLog(client.LogPath());
    ++client.notices;
  }

  ScratchFolder files;
  ScratchFolder work;
  std::string folder = work.Path() + "\\";
  Handle handle = nullptr;
  std::map<std::string, DifRecord> logAtNotice;
  std::atomic<int> notices = 0;
};

}  // namespace

TEST_CASE_FIXTURE(Client, "the change log holds the file as it is now, and its earlier version under its number") {
  BackDate(files.Write("kept", "old"));
  BackDate(files.Write("gone", "gone"));
  const std::string script =
      files.Write("setup.bat", "echo new text> kept\r\ndel gone\r\necho x> added\r\nmkdir sub\r\n");
  REQUIRE(Launch(script, LogPath()) == kOk);
  CHECK(std::string(folder.c_str()) == work.Path());  // without its backslash
  REQUIRE(WaitUntil([this] { return notices > 0; }));

  std::map<std::string, DifRecord> log = logAtNotice;
  REQUIRE(Keys(log) == std::vector<std::string>{"added file " + files / "added", "added folder " + files / "sub",
                                                "deleted file " + files / "gone", "modified file " + files / "kept"});
  const DifFileData kept = log["modified file " + files / "kept"].oldData.file;
  CHECK((kept.writeTime == kLongAgo && kept.sizeLow == 3));
  CHECK(ReadTestFile(EarlierVersion(log["modified file " + files / "kept"])) == "old");
  const mw::FolderEntry now = mw::ListFolder(files.Path(), "kept").at(0);
  CHECK((log["modified file " + files / "kept"].newData.file.writeTime == now.writeTime &&
         log["modified file " + files / "kept"].newData.file.sizeLow == now.size));
  CHECK(log["added file " + files / "added"].newData.file.sizeLow == 3);
  CHECK(ReadTestFile(EarlierVersion(log["deleted file " + files / "gone"])) == "gone");

  // Over already: the log stays as it is, and no second notice comes.
  CHECK(Stop(handle) == kAlreadyOver);
  CHECK(Suspend(handle) == 0);
  CHECK(ReadChangeLog(LogPath()).size() == log.size());
  CHECK(notices == 1);
}

TEST_CASE_FIXTURE(Client, "a log that cannot be written is told by every later stop") {
  const std::string script = files.Write("setup.bat", "echo x> added\r\n");
  REQUIRE(Launch(script, work / "missing\\chglog.dif") == kOk);
  REQUIRE(WaitUntil([this] { return notices > 0; }));
  CHECK(Stop(handle) == kLogNotWritten);
  CHECK(Stop(handle) == kLogNotWritten);
}

TEST_CASE_FIXTURE(Client, "a start needs a running process and flags that name one; a stop writes the log once") {
  const RunningProgram idle(FixturePath("idle_program.exe"));
  const DWORD refusedFlags[] = {0, kWatchWithoutProcess, kWatchProcess | kOption40};
  for (const DWORD flags : refusedFlags) CHECK(Attach(idle.Id(), flags) == kBadArgument);
  CHECK(Attach(idle.Id(), kWatchProcess, nullptr) == kBadArgument);
  CHECK(Attach(0) == kBadArgument);
  CHECK(IsWatched(idle.Id()) == 0);

  REQUIRE(Attach(idle.Id(), kWatchProcess | kOption10 | kOption40 | kOption20) == kOk);
  CHECK(IsWatched(idle.Id()) == 1);
  int stranger = 0;
  CHECK(Suspend(nullptr) == kBadArgument);
  CHECK(Resume(&stranger) == 0);
  CHECK(Stop(&stranger) == kBadArgument);
  CHECK(Suspend(handle) == 1);
  CHECK(Resume(handle) == 1);

  CHECK(Stop(handle) == kNoChanges);
  CHECK(!mw::IsFile(LogPath()));
  CHECK(Stop(handle) == kAlreadyOver);
  CHECK(Resume(handle) == 0);
  CHECK(IsWatched(idle.Id()) == 0);
  CHECK(notices == 0);  // The engine stops without asking for the notice.

  const DWORD ended = idle.Id();
  TerminateProcess(idle.Get(), 0);
  idle.Finish();
  CHECK(IsWatched(ended) == kBadArgument);
  CHECK(Attach(ended) == kBadArgument);
}
