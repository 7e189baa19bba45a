// The recording only posts to this window, so the window's thread may wait for it.
#include "standins/instwatch/monitor_window.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "interfaces/instwatch.h"
#include "standins/instwatch/resource.h"
#include "support/process.h"
#include "undo/engine/util/dlutil.h"

namespace instwatch {
namespace {

constexpr UINT kMessageProgress = WM_APP;  // wParam the stage, lParam the percentage
constexpr UINT kMessageTray = WM_APP + 1;
constexpr UINT kMessageDone = WM_APP + 2;
constexpr UINT kTrayIconId = 1;
constexpr UINT kQueryTimeoutMs = 5000;

}  // namespace

void ProgressDialog::Show(UINT stage, DWORD percent) {
  if (Window() == nullptr) {
    InitCommonControls();
    CreateModeless(IDD_PROGRESS, nullptr);
  }
  const std::string text = mw::LoadText(stage);
  if (ItemText(IDC_STAGE) != text) SetItemText(IDC_STAGE, text);
  SendMessageA(Item(IDC_BAR), PBM_SETPOS, percent, 0);
  ShowWindow(Window(), stage != 0 ? SW_SHOWNA : SW_HIDE);
}

MonitorWindow::MonitorWindow(const Options& options)
    : options_(options), recording_(options, [this](UINT stage, DWORD percent) {
        if (options_.showsProgress) PostMessageA(Window(), kMessageProgress, stage, percent);
      }) {}

std::optional<Outcome> MonitorWindow::Record() {
  std::optional<Outcome> outcome;
  if (!Create({kWindowClass, mw::LoadText(IDS_TITLE)})) return outcome;
  worker_ = mw::StartThread([&] {
    const mw::ScopeExit done([&] { PostMessageA(Window(), kMessageDone, 0, 0); });
    outcome = recording_.Run();
  });
  if (!worker_) return outcome;

  UpdateIcon(NIM_ADD);
  mw::RunMessageLoop();
  UpdateIcon(NIM_DELETE);
  recording_.Stop();
  WaitForSingleObject(worker_.Get(), INFINITE);
  return outcome;
}

LRESULT MonitorWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_QUERY_MONITORED_PID:
      return AnswerQuery(wParam != 0, lParam);
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      recording_.Stop();
      return 0;
    case WM_ENDSESSION:
      // A setup often ends by restarting Windows, and this process can be ended as soon as it has answered.
      if (wParam) {
        recording_.Stop();
        WaitForSingleObject(worker_.Get(), INFINITE);
      }
      return 0;
    case kMessageProgress:
      progress_.Show(wParam, lParam);
      return 0;
    case kMessageTray:
      if (lParam == WM_RBUTTONUP || lParam == WM_LBUTTONUP) ShowMenu();
      return 0;
    case kMessageDone:
      SendMessageA(Window(), WM_CANCELMODE, 0, 0);  // closes the menu
      PostQuitMessage(0);
      return 0;
  }
  return CustomWindow::OnMessage(message, wParam, lParam);
}

void MonitorWindow::OnCommand(int command) {
  if (command == kCommandPause && recording_.Pause()) isPaused_ = true;
  if (command == kCommandResume && recording_.Resume()) isPaused_ = false;
  if (command == kCommandStop) recording_.Stop();
  UpdateIcon(NIM_MODIFY);
}

// The asker finds only one window of the class, so that one asks the others. The process of /PID counts only once the
// client has attached to it: the launch hook holds it until then.
LRESULT MonitorWindow::AnswerQuery(bool isForwarded, DWORD processId) const {
  DWORD_PTR answer = processId != 0 && IMonitor_IsMonitoring(processId) == TRUE ? kProcessIsWatched : 0;
  for (HWND other = nullptr; !isForwarded && answer != kProcessIsWatched;) {
    other = FindWindowExA(nullptr, other, kWindowClass, nullptr);
    if (other == nullptr) break;
    if (other == Window()) continue;
    SendMessageTimeoutA(other, WM_QUERY_MONITORED_PID, TRUE, processId, SMTO_ABORTIFHUNG, kQueryTimeoutMs, &answer);
  }
  return answer;
}

void MonitorWindow::ShowMenu() const {
  const mw::Menu menu(CreatePopupMenu());
  AppendMenuA(menu.Get(), isPaused_ ? MF_GRAYED : MF_ENABLED, kCommandPause, mw::LoadText(IDS_PAUSE).c_str());
  AppendMenuA(menu.Get(), isPaused_ ? MF_ENABLED : MF_GRAYED, kCommandResume, mw::LoadText(IDS_RESUME).c_str());
  AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu.Get(), MF_ENABLED, kCommandStop, mw::LoadText(IDS_STOP).c_str());
  POINT cursor{};
  GetCursorPos(&cursor);
  // Otherwise a click elsewhere would not close the menu.
  SetForegroundWindow(Window());
  TrackPopupMenu(menu.Get(), TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, Window(), nullptr);
}

void MonitorWindow::UpdateIcon(DWORD action) const {
  if (!options_.showsIcon) return;
  const mw::Icon icon(
      static_cast<HICON>(LoadImageA(mw::ThisModule(), MAKEINTRESOURCEA(isPaused_ ? IDI_PAUSED : IDI_WATCHING),
                                    IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
  const std::string tip = mw::LoadText(isPaused_ ? IDS_TIP_PAUSED : IDS_TIP_WATCHING);
  DLUTIL_TaskBarIcon(Window(), kTrayIconId, kMessageTray, icon.Get(), tip.c_str(), action);
}

}  // namespace instwatch
