// Checks requests, launches programs and keeps the table of monitors.
#include "win9x/w95watch/monitor_client.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "support/file.h"
#include "support/path.h"

using namespace change_monitor;
#include "support/command_line.h"
#include "support/process.h"
#include "support/text.h"

namespace {

bool IsComplete(const MonitorRequest& request) {
  return request.folder != nullptr && request.callback && request.handle != nullptr;
}

bool IsRunning(DWORD processId) {
  const mw::Handle process(OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId));
  DWORD exitCode = 0;
  return process && GetExitCodeProcess(process.Get(), &exitCode) && exitCode == STILL_ACTIVE;
}

bool PrepareFolder(char* folder) {
  char* const last = CharPrevA(folder, folder + std::strlen(folder));
  if (*last == '\\') *last = '\0';
  return mw::IsFolder(folder) || CreateDirectoryA(folder, nullptr);
}

// Mode 8 is for a monitor without a process, and so never comes out of this.
std::optional<WORD> ModeFromFlags(DWORD flags) {
  const DWORD mode = (flags & kWatchProcessTree) != 0 ? kWatchProcessTree : flags & kWatchProcess;
  const DWORD options = flags & (kOption10 | kOption20 | kOption40);
  if (mode == 0 || (options & (kOption10 | kOption40)) == kOption40) return std::nullopt;
  return mode | options;
}

std::string CommandLine(const char* program, const char* arguments) {
  std::string command(mw::TextOf(program));
  // `program` may be a whole command, so only what is a path as it stands gets quotes.
  if (mw::IsFile(command)) command = mw::QuoteIfNeeded(command);
  if (arguments != nullptr && *arguments != '\0') command.append(command.empty() ? "" : " ").append(arguments);
  return command;
}

// Empty when the command does not name one.
std::string FolderOfProgram(const std::string& command) {
  const bool quoted = command.starts_with('"');
  const std::string rest = command.substr(quoted ? 1 : 0);
  return std::string(mw::FolderOf(mw::ShortPath(rest.substr(0, rest.find(quoted ? '"' : ' ')))));
}

}  // namespace

DWORD MonitorClient::Launch(const char* program, const char* arguments, const char* workingFolder,
                            const MonitorRequest& request) {
  if ((program == nullptr && arguments == nullptr) || !IsComplete(request) || !PrepareFolder(request.folder)) {
    return kBadArgument;
  }
  const std::string command = CommandLine(program, arguments);
  const std::string folder = mw::TextOf(workingFolder).empty() ? FolderOfProgram(command) : workingFolder;
  const auto process = mw::StartCommand(command, {.folder = folder, .flags = CREATE_SUSPENDED});
  if (!process) return kNotStarted;
  const DWORD result = mw::Guarded(kNoMemory, [&] { return Attach(process->id, request); });
  ResumeThread(process->thread.Get());
  return result;
}

DWORD MonitorClient::Attach(DWORD processId, const MonitorRequest& request) {
  if (!IsComplete(request) || !IsRunning(processId)) return kBadArgument;
  *request.handle = nullptr;
  const std::optional<WORD> mode = ModeFromFlags(request.flags);
  if (!PrepareFolder(request.folder) || !mode) return kBadArgument;
  const bool suspended = (request.flags & kStartSuspended) != 0;
  MonitorSettings settings = {
      .state = suspended ? watchsrv::W95SRVR_STATUS_SUSPENDED : watchsrv::W95SRVR_STATUS_RUNNING,
      .mode = *mode,
      .processId = processId,
      .folder = request.folder,
      .logPath = request.logPath != nullptr ? request.logPath : std::string(request.folder) + '\\' + kWin9xLogName,
      .callback = request.callback};
  return settings.logPath.size() < MAX_PATH ? Start(std::move(settings), *request.handle) : kBadArgument;
}

DWORD MonitorClient::Start(MonitorSettings settings, Handle& handle) {
  // Listed first: the final notice, which carries the handle, can overtake this function.
  MonitorInfo* const monitor = Add(std::move(settings));
  if (!monitor->Start()) {
    const mw::Lock lock(lock_);
    std::erase_if(monitors_, [monitor](const auto& listed) { return listed.get() == monitor; });
    return kNotStarted;
  }
  handle = monitor;
  return kOk;
}

MonitorInfo* MonitorClient::Add(MonitorSettings settings) {
  const mw::Lock lock(lock_);
  return monitors_.emplace_back(std::make_unique<MonitorInfo>(driver_, std::move(settings))).get();
}

MonitorInfo* MonitorClient::Find(Handle handle) {
  const mw::Lock lock(lock_);
  const auto found = std::ranges::find_if(monitors_, [handle](const auto& listed) { return listed.get() == handle; });
  return found != monitors_.end() ? found->get() : nullptr;
}

DWORD MonitorClient::SetState(Handle handle, watchsrv::MonitorState state) {
  if (handle == nullptr) return kBadArgument;
  MonitorInfo* const monitor = Find(handle);
  return monitor != nullptr && monitor->SetState(state);
}

DWORD MonitorClient::Stop(Handle handle, bool notify) {
  MonitorInfo* const monitor = Find(handle);
  return monitor != nullptr ? monitor->Stop(notify) : kBadArgument;
}

DWORD MonitorClient::IsMonitoring(DWORD processId) const {
  if (!IsRunning(processId)) return kBadArgument;
  DWORD processObject = driver_.ProcessObject(processId);
  DWORD answer = 0;
  return driver_.Call(watchsrv::W95SRVR_IOCTL_ISMONITORED, processObject, answer) ? answer : 0;
}
