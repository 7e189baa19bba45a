// NTWATCH.DLL, the change-monitor client of Windows NT, over the capture built in. The contracts are those of
// "interfaces/change_monitor.h".
#include <optional>
#include <type_traits>

#include "interfaces/change_monitor.h"
#include "standins/capture/control.h"
#include "standins/ntwatch/monitor.h"
#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/process.h"
#include "support/system.h"
#include "support/text.h"

using namespace change_monitor;

namespace {

bool IsRunning(DWORD processId) {
  const mw::Handle process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId));
  DWORD exitCode = 0;
  return process && GetExitCodeProcess(process.Get(), &exitCode) && exitCode == STILL_ACTIVE;
}

// One level is made.
bool MakeFolder(const char* folder) {
  return folder != nullptr && *folder != '\0' && (mw::IsFolder(folder) || CreateDirectoryA(folder, nullptr));
}

// Loses one trailing backslash in place first.
bool PrepareFolder(char* folder) {
  if (folder == nullptr || *folder == '\0') return false;
  char* const last = CharPrevA(folder, folder + lstrlenA(folder));
  if (*last == '\\') *last = '\0';
  return MakeFolder(folder);
}

// Mode 8 names no process, which both start functions do, and so is refused with the other combinations that are.
std::optional<WORD> ModeFromFlags(DWORD flags) {
  const DWORD mode = (flags & kWatchProcessTree) != 0 ? kWatchProcessTree : flags & kWatchProcess;
  const DWORD options = flags & (kOption10 | kOption20 | kOption40);
  if (mode == 0 || (options & (kOption10 | kOption40)) == kOption40) return std::nullopt;
  return static_cast<WORD>(mode | options);
}

DWORD Attach(DWORD processId, const char* logPath, char* folder, DWORD flags, NtCallback callback, void* context,
             Handle* monitor) {
  if (logPath == nullptr || folder == nullptr || callback == nullptr || monitor == nullptr || !IsRunning(processId)) {
    return kBadArgument;
  }
  *monitor = nullptr;
  const std::optional<WORD> mode = ModeFromFlags(flags);
  if (!mode || lstrlenA(logPath) >= MAX_PATH || !PrepareFolder(folder)) return kBadArgument;
  ntwatch::Monitor* const added = ntwatch::AddMonitor(
      {.state = (flags & kStartSuspended) != 0 ? watchsrv::W95SRVR_STATUS_SUSPENDED : watchsrv::W95SRVR_STATUS_RUNNING,
       .mode = *mode,
       .processId = processId,
       .folder = folder,
       .logPath = logPath,
       .callback = callback,
       .context = context});
  if (added == nullptr) return kNoMemory;
  if (!added->Start()) {
    ntwatch::ForgetMonitor(added);
    return kNotStarted;
  }
  *monitor = added;
  return kOk;
}

// The program followed by the arguments. A program that is a path as it stands is quoted, for the blanks in it.
std::string CommandLine(const char* program, const char* arguments) {
  std::string command(mw::TextOf(program));
  if (mw::IsFile(command)) command = mw::QuoteIfNeeded(command);
  if (!mw::TextOf(arguments).empty()) command.append(command.empty() ? "" : " ").append(arguments);
  return command;
}

// The folder of the command's first token, up to the closing quote or the first blank.
std::string FolderOfProgram(const std::string& command) {
  const bool quoted = command.starts_with('"');
  const std::string rest = command.substr(quoted ? 1 : 0);
  return std::string(mw::FolderOf(mw::ShortPath(rest.substr(0, rest.find(quoted ? '"' : ' ')))));
}

DWORD Launch(const char* program, const char* arguments, const char* workingFolder, const char* logPath, char* folder,
             DWORD flags, NtCallback callback, void* context, Handle* monitor) {
  if ((program == nullptr && arguments == nullptr) || logPath == nullptr || callback == nullptr || monitor == nullptr ||
      !MakeFolder(folder)) {
    return kBadArgument;
  }
  const std::string command = CommandLine(program, arguments);
  const std::string working = mw::TextOf(workingFolder).empty() ? FolderOfProgram(command) : workingFolder;
  const auto process = mw::StartCommand(command, {.folder = working, .flags = CREATE_SUSPENDED});
  if (!process) return kNotStarted;
  // The program runs even when it could not be watched, as on Windows 9x.
  const DWORD result = Attach(process->id, logPath, folder, flags, callback, context, monitor);
  ResumeThread(process->thread.Get());
  return result;
}

}  // namespace

extern "C" {

DWORD WINAPI NTWATCH_StartMonitor(const char* program, const char* arguments, const char* workingFolder,
                                  const char* logPath, char* monitorFolder, DWORD flags, NtCallback callback,
                                  void* context, Handle* monitor) {
  return mw::Guarded(kNoMemory, [&] {
    return Launch(program, arguments, workingFolder, logPath, monitorFolder, flags, callback, context, monitor);
  });
}

DWORD WINAPI NTWATCH_StartMonitorByPid(DWORD processId, DWORD /*reserved*/, const char* logPath, char* monitorFolder,
                                       DWORD flags, NtCallback callback, void* context, Handle* monitor) {
  return mw::Guarded(kNoMemory,
                     [&] { return Attach(processId, logPath, monitorFolder, flags, callback, context, monitor); });
}

DWORD WINAPI W95CLNT_SuspendMonitor(Handle handle) {
  if (handle == nullptr) return kBadArgument;
  ntwatch::Monitor* const monitor = ntwatch::FindMonitor(handle);
  return monitor != nullptr && monitor->SetState(watchsrv::W95SRVR_STATUS_SUSPENDED);
}

DWORD WINAPI W95CLNT_ResumeMonitor(Handle handle) {
  if (handle == nullptr) return kBadArgument;
  ntwatch::Monitor* const monitor = ntwatch::FindMonitor(handle);
  return monitor != nullptr && monitor->SetState(watchsrv::W95SRVR_STATUS_RUNNING);
}

DWORD WINAPI W95CLNT_StopMonitor(Handle handle, BOOL notify) {
  ntwatch::Monitor* const monitor = ntwatch::FindMonitor(handle);
  return monitor != nullptr ? mw::Guarded(kLogNotWritten, [&] { return monitor->Stop(notify != FALSE); })
                            : kBadArgument;
}

// The capture knows a process by its id.
DWORD WINAPI W95CLNT_IsMonitoring(DWORD processId) {
  if (!IsRunning(processId)) return kBadArgument;
  DWORD answer = 0;
  return capture::Control(watchsrv::W95SRVR_IOCTL_ISMONITORED, &processId, sizeof processId, &answer, sizeof answer)
             ? answer
             : 0;
}

}  // extern "C"

static_assert(std::is_same_v<decltype(&NTWATCH_StartMonitor), NtStartMonitor>);
static_assert(std::is_same_v<decltype(&NTWATCH_StartMonitorByPid), NtStartMonitorByPid>);
static_assert(std::is_same_v<decltype(&W95CLNT_SuspendMonitor), SuspendMonitor>);
static_assert(std::is_same_v<decltype(&W95CLNT_ResumeMonitor), ResumeMonitor>);
static_assert(std::is_same_v<decltype(&W95CLNT_StopMonitor), StopMonitor>);
static_assert(std::is_same_v<decltype(&W95CLNT_IsMonitoring), IsMonitoring>);
