// The launch hook. It enters a program when that makes its first window, reports it, and holds a ticked one until the
// install monitor has attached to it.
#include <algorithm>

#include "agents/mwmonhkw/launch_notice.h"
#include "interfaces/agent_libraries.h"
#include "interfaces/instwatch.h"
#include "support/path.h"
#include "support/system.h"

namespace {

using eventmon::LaunchNotice;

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

bool WillBeWatched(const LaunchNotice& notice) {
  const auto isWanted = [](const std::string& name) {
    return eventmon::IsTicked(name) && !eventmon::IgnoreAtomOf(name);
  };
  return std::ranges::any_of(notice.Names(), isWanted) && !notice.ComesFrom(mw::ModuleFolder(mw::ThisModule()));
}

void HoldUntilWatched() {
  const DWORD start = GetTickCount();
  while (!eventmon::IsBeingWatched(GetCurrentProcessId())) {
    const bool isComing = FindWindowA(instwatch::kWindowClass, nullptr);
    if (GetTickCount() - start > (isComing ? kPatienceForAttach : kPatienceForStart)) return;
    Sleep(kPollInterval);
  }
}

void ReportLaunch() {
  const HWND monitor = FindWindowA(eventmon::kWindowClass, nullptr);
  if (!monitor || !IsNewProcess()) return;
  const LaunchNotice notice{GetCurrentProcessId(), mw::ModulePath(nullptr), GetCommandLineA()};
  const bool holds = WillBeWatched(notice);

  std::string texts = notice.modulePath + '\0' + notice.commandLine + '\0';
  COPYDATASTRUCT data{notice.processId, texts.size(), texts.data()};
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
