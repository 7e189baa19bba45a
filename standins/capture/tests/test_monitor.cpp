// Calls whichever client the system has.
#include "standins/capture/tests/test_monitor.h"

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "testkit/testkit.h"
#include "win9x/w95watch/test_log.h"

using namespace change_monitor;

namespace {

template <typename Function>
Function Export(const char* name) {
  static const HMODULE client = LoadLibraryA(mw::IsWindowsNT() ? kNtClient : kWin9xClient);
  const Function function = mw::FindExport<std::remove_pointer_t<Function>>(client, name);
  REQUIRE(static_cast<bool>(function));
  return function;
}

}  // namespace

DWORD TestMonitor::Launch(const std::string& program, const std::string& arguments, DWORD flags) {
  if (mw::IsWindowsNT()) {
    return Export<NtStartMonitor>("NTWATCH_StartMonitor")(program.c_str(), arguments.c_str(), nullptr,
                                                          LogPath().c_str(), folder_.data(), flags, NoteOver, this,
                                                          &handle_);
  }
  return Export<Win9xStartMonitor>("W95CLNT_StartMonitor")(program.c_str(), arguments.c_str(), nullptr, folder_.data(),
                                                           flags, NoteFinalNotice, this, &handle_);
}

DWORD TestMonitor::Attach(DWORD processId) {
  if (mw::IsWindowsNT()) {
    return Export<NtStartMonitorByPid>("NTWATCH_StartMonitorByPid")(processId, 0, LogPath().c_str(), folder_.data(),
                                                                    kWatchProcessTree, NoteOver, this, &handle_);
  }
  return Export<Win9xStartMonitorByPid>("W95CLNT_StartMonitorByPid")(processId, folder_.data(), kWatchProcessTree,
                                                                     NoteFinalNotice, this, &handle_);
}

DWORD TestMonitor::Suspend() { return Export<SuspendMonitor>("W95CLNT_SuspendMonitor")(handle_); }

DWORD TestMonitor::Resume() { return Export<ResumeMonitor>("W95CLNT_ResumeMonitor")(handle_); }

DWORD TestMonitor::Stop() {
  const DWORD result = handle_ ? Export<StopMonitor>("W95CLNT_StopMonitor")(handle_, TRUE) : kBadArgument;
  if (result == kAlreadyOver) WaitUntilOver();  // The callback still needs this object.
  return result;
}

DWORD TestMonitor::IsMonitoring(DWORD processId) {
  return Export<change_monitor::IsMonitoring>("W95CLNT_IsMonitoring")(processId);
}

void WINAPI TestMonitor::NoteOver(void* monitor) { static_cast<TestMonitor*>(monitor)->over_ = true; }

void WINAPI TestMonitor::NoteFinalNotice(const FinalNotice*, void* monitor) { NoteOver(monitor); }

void TestMonitor::WaitUntilOver() const {
  REQUIRE(mw::test::WaitUntil([this] { return IsOver(); }, 2 * mw::test::kPatience));
}

std::string TestMonitor::LogPath() const {
  return mw::JoinPath(folder_, mw::IsWindowsNT() ? "chglog.dif" : kWin9xLogName);
}

std::map<std::string, DifRecord> TestMonitor::Records() const { return ReadLog(LogPath()); }

std::string TestMonitor::EarlierVersion(const DifRecord& record) const {
  return mw::JoinPath(folder_, mw::Format("%05lu", record.oldData.file.backupNumber));
}

size_t TestMonitor::CountEarlierVersions() const { return mw::ListFolder(folder_, "0*").size(); }

std::vector<std::string> TestMonitor::Unrecorded() const {
  const std::string text = mw::ReadWholeFile(mw::JoinPath(folder_, kUnrecordedName)).value_or("");
  const std::vector<std::string_view> lines = mw::SplitLines(text);
  return {lines.begin(), lines.end()};
}
