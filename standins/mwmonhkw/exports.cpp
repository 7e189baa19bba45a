// The launch hook. It enters a program when that makes its first window, reports it to the event monitor, and holds a
// program for which the monitor answers that it has started the install monitor until that has attached to it. What it
// knows of the monitor is what the monitor promises: the notice, the window that takes it, and the answer.
#include <windows.h>

#include <string>

#include "interfaces/agent_libraries.h"
#include "interfaces/instwatch.h"
#include "support/path.h"
#include "support/system.h"

namespace {

constexpr char kMonitorClass[] = "DLHookLA";

constexpr DWORD kPatienceForAnswer = 20'000;   // the monitor answers at once unless it has to start a program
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

bool IsWatchedBy(HWND installMonitor) {
  constexpr UINT kPatience = 10'000;
  DWORD_PTR answer = 0;
  return SendMessageTimeoutA(installMonitor, instwatch::WM_QUERY_MONITORED_PID, 0, GetCurrentProcessId(), SMTO_NORMAL,
                             kPatience, &answer) &&
         answer == instwatch::kProcessIsWatched;
}

void HoldUntilWatched() {
  const DWORD start = GetTickCount();
  for (bool hasCome = false;; Sleep(kPollInterval)) {
    const HWND installMonitor = FindWindowA(instwatch::kWindowClass, nullptr);
    // One that has ended without attaching does not attach any more.
    if (!installMonitor && hasCome) return;
    if (installMonitor && IsWatchedBy(installMonitor)) return;
    hasCome = installMonitor != nullptr;
    if (GetTickCount() - start > (hasCome ? kPatienceForAttach : kPatienceForStart)) return;
  }
}

// The notice: the process id as dwData, then the program's path and its command line, each ended by a NUL.
void ReportLaunch() {
  const HWND monitor = FindWindowA(kMonitorClass, nullptr);
  if (!monitor || !IsNewProcess()) return;
  std::string texts = mw::ModulePath(nullptr) + '\0' + GetCommandLineA() + '\0';
  COPYDATASTRUCT data{GetCurrentProcessId(), texts.size(), texts.data()};
  DWORD_PTR answer = 0;
  // A monitor that has stopped answering lets every program go at once.
  const bool delivered = SendMessageTimeoutA(monitor, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                             SMTO_BLOCK | SMTO_ABORTIFHUNG, kPatienceForAnswer, &answer);
  if (delivered && answer == launch_hook::kWatchStarted) HoldUntilWatched();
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
