// Starting programs and threads.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "support/handle.h"

namespace mw {

struct StartOptions {
  std::string folder;  // empty: the current one
  DWORD flags = 0;     // as for CreateProcess
  WORD show = SW_SHOWNORMAL;
  HANDLE output = nullptr;  // an inheritable handle that takes the standard output and error
};

struct Process {
  Handle process;
  Handle thread;
  DWORD id;
  DWORD threadId;

  // The exit code, or nothing while it still runs after `milliseconds`.
  std::optional<DWORD> Wait(DWORD milliseconds = INFINITE) const;
};

// After a failure GetLastError tells why.
std::optional<Process> StartCommand(std::string commandLine, const StartOptions& options = {});

// Quotes the program's path where that is needed.
std::optional<Process> StartProgram(std::string_view program, std::string_view arguments = {},
                                    const StartOptions& options = {});

// Runs `body` on a new thread; the handle is empty when there is none to be had. No exception leaves the body.
Handle StartThread(std::function<void()> body);

}  // namespace mw
