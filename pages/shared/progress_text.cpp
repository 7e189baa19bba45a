// A text with a climbing bar in the host's status area.
#include "pages/shared/progress_text.h"

#include <utility>

#include "pages/shared/host_shell.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr UINT kTickMilliseconds = 500;
constexpr DWORD kFinalStepMilliseconds = 10;
constexpr DWORD kFullBarMilliseconds = 100;
constexpr int kFull = 100;

struct Progress {
  // A timer that outlived the DLL would call into nothing.
  ~Progress() { StopTimer(); }

  void StopTimer() {
    if (timer) KillTimer(nullptr, std::exchange(timer, 0));
  }

  char text[1024] = "";
  int percent = 0;
  UINT_PTR timer = 0;
};

Progress progress;

void CALLBACK ProgressTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  Guarded([] { SetHostStatus(progress.text, progress.percent); });
  progress.percent = (progress.percent + 1) % (kFull + 1);
}

}  // namespace

void BeginProgressText(const char* text) {
  SetHostStatus("", 0);
  SendHostCommand(halostage::kBeginBusy);
  if (text) CopyText(progress.text, text);
  progress.percent = 0;
  progress.StopTimer();
  progress.timer = SetTimer(nullptr, 0, kTickMilliseconds, ProgressTimerProc);
}

void EndProgressText() {
  if (!progress.timer) return;
  progress.StopTimer();
  while (progress.percent < kFull) {
    SetHostStatus(progress.text, ++progress.percent);
    Sleep(kFinalStepMilliseconds);
  }
  Sleep(kFullBarMilliseconds);
  progress.text[0] = '\0';
  ResetHostStatus();
}

}  // namespace mw
