// The crash watcher. While it runs, the user is asked whether a crashed program should be rescued. It ends on WM_CLOSE
// and on the suite's request to quit; a second start offers to end the first.
#include "interfaces/mw_wd32.h"
#include "standins/hooking/native_api.h"
#include "standins/hooking/process_list.h"
#include "support/handle.h"
#include "support/text.h"
#include "support/window.h"
#include "win9x/mwtrap32/mwtrap32.h"

namespace {

constexpr char kTitle[] = "Mendwell Crash Protection";

constexpr std::pair<DWORD, const char*> kCauses[] = {
    {EXCEPTION_ACCESS_VIOLATION, "an access violation"},
    {EXCEPTION_STACK_OVERFLOW, "a stack overflow"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, "a division by zero"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, "an invalid instruction"},
};

std::string CauseOf(DWORD code) {
  for (const auto& [known, cause] : kCauses) {
    if (known == code) return cause;
  }
  return mw::Format("the exception %08lX", code);
}

bool UserWantsRescue(const CrashReport& report) {
  const auto process = hooking::HasNativeApi() ? hooking::FindProcess(report.processId) : std::nullopt;
  const std::string question = mw::Format(
      "%s has crashed because of %s.\n\nMendwell can keep it running so that you can save your work. Save under a new "
      "name, and then close the program.\n\nRescue the program? If you choose No, it ends now.",
      process ? mw::Narrow(process->name).c_str() : "A program", CauseOf(report.exceptionCode).c_str());
  return MessageBoxA(nullptr, question.c_str(), kTitle, MB_YESNO | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST) ==
         IDYES;
}

class Watcher : mw::CustomWindow {
 public:
  bool Open() { return Create({.className = kWatcherWindow, .title = kWatcherWindow}); }

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE || message == quitRequest_) PostQuitMessage(0);
    if (message != WM_COPYDATA) return CustomWindow::OnMessage(message, wParam, lParam);
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data.dwData != kCrashReportTag || data.cbData != sizeof(CrashReport)) return 0;
    return UserWantsRescue(*static_cast<const CrashReport*>(data.lpData)) ? kRescueThread : 0;
  }

  UINT quitRequest_ = RegisterWindowMessageA("MSG_UI");
};

int Fail() {
  MessageBoxA(nullptr, "Crash protection cannot be started on this computer.", kTitle, MB_ICONERROR);
  return 1;
}

int Watch() {
  // Loaded by name, because on NT it refuses to load.
  const mw::Module interceptor(LoadLibraryA("mwtrap32.dll"));
  const auto initialise = mw::FindExport<decltype(InitLib)>(interceptor.Get(), "InitLib");
  const auto enable = mw::FindExport<decltype(EnableTrap)>(interceptor.Get(), "EnableTrap");
  const auto finish = mw::FindExport<decltype(DeInitLib)>(interceptor.Get(), "DeInitLib");
  if (!initialise || !enable || !finish) return Fail();

  const mw::ScopeExit restore(finish);
  if (initialise(0, 0) != TrapResult::Done) return Fail();
  enable(TRUE);
  Watcher watcher;
  return watcher.Open() ? mw::RunMessageLoop() : Fail();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const HWND running = FindWindowA(kWatcherWindow, nullptr);
  if (!running) return Watch();
  if (MessageBoxA(nullptr, "Crash protection is running. Switch it off?", kTitle, MB_YESNO | MB_ICONQUESTION) ==
      IDYES) {
    PostMessageA(running, WM_CLOSE, 0, 0);
  }
  return 0;
}
