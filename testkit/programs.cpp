#include "testkit/programs.h"

#include <doctest/doctest.h>

#include <cstdio>

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "support/window.h"

namespace mw::test {
namespace {

constexpr DWORD kPollInterval = 20;

// A new name in the folder through which tools/run_test.py takes commands.
std::string NewMailboxPath() {
  static LONG count = 0;
  return Format("C:\\Host\\%lx_%ld", GetCurrentProcessId(), InterlockedIncrement(&count));
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > milliseconds) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollInterval, QS_ALLINPUT);
    PumpMessages();
  }
  return true;
}

std::string SuitePath(std::string_view name) {
  // A test may have set the suite up elsewhere, as a user would.
  static const std::string folder = [] {
    char path[MAX_PATH] = "";
    const DWORD length = GetEnvironmentVariableA("MENDWELL_SUITE_FOLDER", path, sizeof path);
    return length > 0 && length < sizeof path ? std::string(path) : std::string("C:\\Mendwell");
  }();
  return JoinPath(folder, name);
}

std::string FixturePath(std::string_view name) { return JoinPath("C:\\Tests", name); }

void CheckOrdinals(const char* library, int firstOrdinal, std::initializer_list<const char*> names) {
  const Module module(LoadLibraryA(library));
  REQUIRE(module);
  int ordinal = firstOrdinal;
  for (const char* name : names) {
    const auto* byOrdinal = FindExport<void>(module.Get(), MAKEINTRESOURCEA(ordinal));
    const bool agrees = name ? byOrdinal && byOrdinal == FindExport<void>(module.Get(), name) : !byOrdinal;
    CHECK_MESSAGE(agrees, "ordinal ", ordinal, " should be ", std::string(name ? name : "unused"));
    ++ordinal;
  }
}

RunningProgram::RunningProgram(const std::string& commandLine, const std::string& folder)
    : outputPath_(NewMailboxPath() + ".txt") {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  const Handle output(CreateFileA(outputPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                  CREATE_ALWAYS, 0, nullptr));
  auto started = StartCommand(commandLine, {.folder = folder, .output = output.Get()});
  if (!started) FAIL("cannot start ", commandLine, ": ", ErrorText());
  process_ = std::move(started.value());
}

RunningProgram::~RunningProgram() {
  if (IsRunning()) TerminateProcess(Get(), 1);
  process_.Wait(kPatience);
}

Outcome RunningProgram::Finish(DWORD milliseconds) const {
  const bool ended = WaitUntil([&] { return !IsRunning(); }, milliseconds);
  const std::string output = ReplaceAll(ReadWholeFile(outputPath_).value_or(""), "\r\n", "\n");
  if (!ended) FAIL("the program did not end. It printed: ", output);
  return {static_cast<int>(process_.Wait(0).value()), output};
}

Outcome Run(const std::string& commandLine, const std::string& folder) {
  return RunningProgram(commandLine, folder).Finish();
}

std::string HostPath(std::string_view path) {
  const std::string letter = ToLower(path.substr(0, 1));
  const std::string drive = letter == "c" ? "\"$DRIVE_C\"" : "\"$PREFIX/dosdevices/" + letter + ":\"";
  return drive + "'" + ReplaceAll(ReplaceAll(path.substr(2), "\\", "/"), "'", "'\\''") + "'";
}

Outcome OnHost(const std::string& command, const std::string& folder) {
  const std::string stem = NewMailboxPath();
  // Not through WriteFile, which a test may be making fail.
  const std::string script = "cd " + HostPath(folder) + " || exit\n" + command;
  const HFILE request = _lcreat((stem + ".new").c_str(), 0);
  _lwrite(request, script.data(), script.size());
  _lclose(request);
  MoveFileA((stem + ".new").c_str(), (stem + ".sh").c_str());

  if (!WaitUntil([&] { return PathExists(stem + ".code"); }, 2 * kPatience)) return {-1, "no answer to " + command};
  return {std::stoi(ReadWholeFile(stem + ".code").value()), ReadWholeFile(stem + ".out").value()};
}

void JoinThread(HANDLE thread) {
  if (WaitUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; })) return;
  std::puts("ERROR: a call on another thread never returned");
  std::fflush(stdout);
  TerminateProcess(GetCurrentProcess(), 1);
}

}  // namespace mw::test
