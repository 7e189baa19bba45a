// Running programs, on the test's Windows machine and on the Linux machine around it, and waiting for things.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "support/process.h"

namespace mw::test {

// How long a test waits for something that should happen. Only a failing test waits that long.
inline constexpr DWORD kPatience = 90'000;

// Asks again and again, handling the thread's messages meanwhile. False when the time has run out.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = kPatience);

std::string SuitePath(std::string_view name);    // in C:\Mendwell, or where MENDWELL_SUITE_FOLDER says
std::string FixturePath(std::string_view name);  // in C:\Tests

// Checks that a DLL exports these names under consecutive ordinals. A null name is an ordinal that stays unused.
void CheckOrdinals(const char* library, int firstOrdinal, std::initializer_list<const char*> names);

struct Outcome {
  int code;
  std::string output;  // standard output and error
};

// A program that runs beside the test. It is ended with this object, if it is still running then.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& commandLine, const std::string& folder = "");
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram();

  DWORD Id() const { return process_.id; }
  HANDLE Get() const { return process_.process.Get(); }
  bool IsRunning() const { return !process_.Wait(0); }

  // Waits for its end; fails the test when that does not come.
  Outcome Finish(DWORD milliseconds = 2 * kPatience) const;

 private:
  std::string outputPath_;
  Process process_;
};

Outcome Run(const std::string& commandLine, const std::string& folder = "");

// Runs a bash command on the Linux machine, in a folder of drive C. $DRIVE_C, $PREFIX and $ROOT (the sources) are set.
// A server started with "&" lives until the test program ends; the loopback address is the test's own.
Outcome OnHost(const std::string& command, const std::string& folder = "C:\\Work");

// A path of one of the machine's drives as a word of such a command. It heeds case there.
std::string HostPath(std::string_view path);

// Waits for a thread while handling messages, and ends the whole test program when the thread hangs.
void JoinThread(HANDLE thread);

// Makes a call that shows a modal dialog on another thread, so that the test can work the dialog:
//   Async call([] { return ShowSomething(); });
//   WaitForWindow("Something").Press(IDOK);
//   CHECK(call.Result() == 1);
template <typename Call>
class Async {
 public:
  explicit Async(Call call) : thread_(StartThread([this, call] { result_ = call(); })) {}
  Async(const Async&) = delete;
  Async& operator=(const Async&) = delete;
  ~Async() { JoinThread(thread_.Get()); }

  bool IsDone() const { return WaitForSingleObject(thread_.Get(), 0) == WAIT_OBJECT_0; }

  std::invoke_result_t<Call> Result() {
    JoinThread(thread_.Get());
    return result_.value();
  }

 private:
  std::optional<std::invoke_result_t<Call>> result_;
  Handle thread_;
};

}  // namespace mw::test
