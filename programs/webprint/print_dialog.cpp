// From a client's request to the print command, and the end of the server.
#include "programs/webprint/print_dialog.h"

#include <docobj.h>

#include "programs/webprint/auto_proxy.h"
#include "programs/webprint/resource.h"

namespace webprint {

CWebPrintDlg::CWebPrintDlg() : MainDialog(IDI_WEBPRINT) {}

CWebPrintDlg::~CWebPrintDlg() {
  if (proxy_) proxy_->Disconnect();
}

void CWebPrintDlg::PrintFile(BSTR path, bool prompt) {
  prompt_ = prompt;
  if (!browser_) return;
  // First, because a page may arrive before Navigate returns.
  Start(kLoadingTimer);
  if (!browser_->Navigate(path)) Stop(kLoadingTimer.id);
}

void CWebPrintDlg::Shutdown() {
  shutDown_ = true;
  Start(kAnswerTimer);
  PostMessageA(Window(), WM_CLOSE, 0, 0);
}

void CWebPrintDlg::SetProxy(CWebPrintDlgAutoProxy* proxy) {
  proxy_ = proxy;
  // Nobody could reach a hidden server any more.
  if (!proxy_ && closed_) Shutdown();
}

bool CWebPrintDlg::OnInit() {
  // First, because the browser control may show its frame while it starts, and the dialog is never to be seen whole.
  ShowWindow(Window(), SW_SHOWMINIMIZED);
  browser_.emplace(Item(IDC_BROWSER), [this] { OnPageLoaded(); });
  return true;
}

void CWebPrintDlg::OnCommand(int id, int) {
  if (id != IDOK && id != IDCANCEL) return;
  closed_ = true;
  ShowWindow(Window(), SW_HIDE);
  if (!proxy_ && !shutDown_) End(id);
}

INT_PTR CWebPrintDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) OnTimer(wParam);
  if (message == WM_DESTROY) browser_.reset();
  return MainDialog::OnMessage(message, wParam, lParam);
}

void CWebPrintDlg::OnPageLoaded() {
  Stop(kLoadingTimer.id);
  Start(kPrintTimer);
}

void CWebPrintDlg::OnTimer(UINT_PTR id) {
  Stop(id);
  if (id == kPrintTimer.id) Print();
  EndWhenDone();
}

void CWebPrintDlg::Start(Timer timer) {
  if (SetTimer(Window(), timer.id, timer.milliseconds, nullptr)) timers_.insert(timer.id);
}

void CWebPrintDlg::Stop(UINT_PTR id) {
  if (timers_.erase(id)) KillTimer(Window(), id);
}

void CWebPrintDlg::Print() {
  const auto target = browser_->Document().Query<IOleCommandTarget>(IID_IOleCommandTarget);
  if (!target) return;
  const DWORD option = prompt_ ? OLECMDEXECOPT_PROMPTUSER : OLECMDEXECOPT_DONTPROMPTUSER;
  ++printCommands_;
  target->Exec(nullptr, OLECMDID_PRINT, option, nullptr, nullptr);
  --printCommands_;
  Start(kSpoolingTimer);
}

void CWebPrintDlg::EndWhenDone() {
  if (shutDown_ && timers_.empty() && printCommands_ == 0) End(IDCANCEL);
}

}  // namespace webprint
