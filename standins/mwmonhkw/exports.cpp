// The launch hook. It enters a program when that makes its first window, reports it to the event monitor, and holds a
// program whose name is ticked in the monitor's settings until the install monitor has attached to it. What it knows of
// the monitor is what the monitor promises: the notice, the window that takes it, and the settings of ticked names.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interfaces/agent_libraries.h"
#include "interfaces/instwatch.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr char kMonitorClass[] = "DLHookLA";
constexpr char kTickedKey[] = R"(Software\Dynalith Inc\Mendwell\CurrentVersion\EventUndo\Current)";

constexpr DWORD kPatienceForStart = 20'000;    // until the install monitor has a window
constexpr DWORD kPatienceForAttach = 120'000;  // it reads the whole registry first
constexpr DWORD kPollInterval = 100;

struct Installation {
  HHOOK hook;
  FILETIME time;
};
Installation installation __attribute__((section(".shared"), shared)) = {};

// Windows 9x does not tell when a process began; there every one counts as new.
bool IsNewProcess() {
  FILETIME created, unused;
  return !GetProcessTimes(GetCurrentProcess(), &created, &unused, &unused, &unused) ||
         CompareFileTime(&created, &installation.time) >= 0;
}

// The first word of a command line: the text between its first pair of quotes, or up to its first blank.
std::string FirstWord(const std::string& line) {
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  if (line[start] == '"') {
    const size_t end = line.find('"', start + 1);
    return line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
  }
  return line.substr(start, line.find(' ', start) - start);
}

// A control-panel applet is started with a command line that ends in "PATH.CPL",NAME.
std::string AppletName(const std::string& line) {
  const size_t quote = line.rfind('"'), dot = line.rfind('.'), slash = line.rfind('\\');
  if (quote == std::string::npos || dot == std::string::npos || slash == std::string::npos || dot > quote) return {};
  if (!mw::EqualNoCase(line.substr(dot, quote - dot), ".CPL") || quote + 2 > line.size()) return {};
  return line.substr(quote + 2);
}

bool IsTicked(const std::string& name) {
  if (name.empty() || name.find_first_of("\"\\") != std::string::npos) return false;
  return mw::ReadRegDword(HKEY_CURRENT_USER, mw::JoinPath(kTickedKey, name), "IsChecked").value_or(0) != 0;
}

bool LiesIn(const std::string& path, const std::string& folder) {
  return !mw::FolderOf(path).empty() && mw::SameName(mw::ShortPath(std::string(mw::FolderOf(path))), folder);
}

// Whether the monitor will start the install monitor for this program: a name of it is ticked and not to be skipped
// once, and it is not one of the suite's own programs.
// Every program that makes a window comes here, so the cheap test goes first.
bool WillBeWatched(const std::string& modulePath, const std::string& commandLine) {
  const std::string command = FirstWord(commandLine);
  const std::vector<std::string> names = {AppletName(commandLine), std::string(mw::FileNameOf(command)),
                                          std::string(mw::FileNameOf(modulePath))};
  const bool isWanted = std::ranges::any_of(
      names, [](const std::string& name) { return IsTicked(name) && !GlobalFindAtomA(("Ignore_" + name).c_str()); });
  if (!isWanted) return false;
  const std::string suite = mw::ShortPath(mw::ModuleFolder(mw::ThisModule()));
  return !LiesIn(modulePath, suite) && !LiesIn(command, suite);
}

bool IsBeingWatched() {
  constexpr UINT kPatience = 10'000;
  const HWND monitor = FindWindowA(instwatch::kWindowClass, nullptr);
  DWORD_PTR answer = 0;
  return monitor &&
         SendMessageTimeoutA(monitor, instwatch::WM_QUERY_MONITORED_PID, 0, GetCurrentProcessId(), SMTO_NORMAL,
                             kPatience, &answer) &&
         answer == instwatch::kProcessIsWatched;
}

void HoldUntilWatched() {
  const DWORD start = GetTickCount();
  while (!IsBeingWatched()) {
    const bool isComing = FindWindowA(instwatch::kWindowClass, nullptr);
    if (GetTickCount() - start > (isComing ? kPatienceForAttach : kPatienceForStart)) return;
    Sleep(kPollInterval);
  }
}

// The notice: the process id as dwData, then the program's path and its command line, each ended by a NUL.
void ReportLaunch() {
  const HWND monitor = FindWindowA(kMonitorClass, nullptr);
  if (!monitor || !IsNewProcess()) return;
  const std::string modulePath = mw::ModulePath(nullptr);
  const std::string commandLine = GetCommandLineA();
  // Before the notice, which makes the monitor use up an ignore atom.
  const bool holds = WillBeWatched(modulePath, commandLine);

  std::string texts = modulePath + '\0' + commandLine + '\0';
  COPYDATASTRUCT data{GetCurrentProcessId(), texts.size(), texts.data()};
  DWORD_PTR unused = 0;
  const bool delivered = SendMessageTimeoutA(monitor, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_BLOCK,
                                             kPatienceForStart, &unused);
  if (delivered && holds) HoldUntilWatched();
}

}  // namespace

void WINAPI SetHHook(HHOOK hook) {
  installation.hook = hook;
  GetSystemTimeAsFileTime(&installation.time);
}

LRESULT CALLBACK CBTProc(int code, WPARAM wParam, LPARAM lParam) {
  static LONG reported = FALSE;
  if (!InterlockedExchange(&reported, TRUE)) mw::Guarded(ReportLaunch);
  return CallNextHookEx(installation.hook, code, wParam, lParam);
}
