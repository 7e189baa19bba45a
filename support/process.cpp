#include "support/process.h"

#include <process.h>

#include <memory>

#include "support/command_line.h"
#include "support/system.h"

namespace mw {
namespace {

unsigned __stdcall RunThread(void* argument) {
  const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
  Guarded([&] { (*body)(); });
  return 0;
}

}  // namespace

std::optional<DWORD> Process::Wait(DWORD milliseconds) const {
  DWORD code = 0;
  if (WaitForSingleObject(process.Get(), milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  if (!GetExitCodeProcess(process.Get(), &code)) return std::nullopt;
  return code;
}

std::optional<Process> StartCommand(std::string commandLine, const StartOptions& options) {
  STARTUPINFOA startup{.cb = sizeof startup, .dwFlags = STARTF_USESHOWWINDOW, .wShowWindow = options.show};
  if (options.output) {
    startup.dwFlags |= STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = options.output;
  }
  const char* folder = options.folder.empty() ? nullptr : options.folder.c_str();
  PROCESS_INFORMATION started;
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, options.output != nullptr, options.flags, nullptr,
                      folder, &startup, &started)) {
    return std::nullopt;
  }
  return Process{Handle(started.hProcess), Handle(started.hThread), started.dwProcessId, started.dwThreadId};
}

std::optional<Process> StartProgram(std::string_view program, std::string_view arguments, const StartOptions& options) {
  std::string commandLine = QuoteIfNeeded(program);
  if (!arguments.empty()) commandLine.append(" ").append(arguments);
  return StartCommand(std::move(commandLine), options);
}

Handle StartThread(std::function<void()> body) {
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  unsigned id = 0;  // Windows 9x insists on a place for it
  Handle thread(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RunThread, owned.get(), 0, &id)));
  if (thread) static_cast<void>(owned.release());
  return thread;
}

}  // namespace mw
