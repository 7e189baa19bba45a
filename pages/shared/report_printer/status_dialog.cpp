// Shows the status of a print and notes its cancel.
#include "pages/shared/report_printer/status_dialog.h"

#include <utility>

#include "interfaces/mwcore32.h"
#include "support/window.h"

namespace mw {

PrintStatusDialog::PrintStatusDialog(HWND owner, HINSTANCE resources) : owner_(owner) {
  current_ = this;
  EnableWindow(owner_, FALSE);
  window_ = CreateModelessDialog(resources, "DLG_PRINTSTATUS", owner_, Procedure);
}

PrintStatusDialog::~PrintStatusDialog() {
  Close();
  current_ = nullptr;
}

BOOL CALLBACK PrintStatusDialog::KeepPrinting(HDC, int) {
  if (!current_) return TRUE;
  if (!current_->cancelled_ && !PumpMessages(current_->window_)) current_->cancelled_ = true;
  return !current_->cancelled_;
}

INT_PTR CALLBACK PrintStatusDialog::Procedure(HWND window, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_GRAYED);
      return TRUE;
    case WM_COMMAND:
      current_->cancelled_ = true;
      current_->Close();
      return TRUE;
    default:
      return FALSE;
  }
}

// The owner is enabled first, or the system would activate another program's window.
void PrintStatusDialog::Close() {
  EnableWindow(owner_, TRUE);
  if (window_) DestroyWindow(std::exchange(window_, nullptr));
}

}  // namespace mw
