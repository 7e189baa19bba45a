// The detail page's entry.
#include "pages/detailpage/detail_page.h"
#include "pages/detailpage/detailpage.h"
#include "pages/shared/trace.h"
#include "support/system.h"

namespace {

[[maybe_unused]] const bool messageRegistered = mw::RegisterFrameworkMessage();

mw::WorkingPage<DetailPage> current;

void PassOn(int command) {
  current.Run([&](DetailPage& shown) { shown.OnCommand(command); });
}

void WINAPI OnListNotification(HWND, int code) {
  mw::Guarded([&] { PassOn(code); });
}

void Show(DetailPage& page) {
  if (!page.Show(OnListNotification)) mw::Log("[DetailPage] CreateProblemDetailList failed.\n");
}

void OnCommand(HWND page, int command) {
  switch (command) {
    case AF_OCX_ACTIVATE:
      current.Activate(page);
      return current.Run(Show);
    case AF_OCX_DEACTIVATE:
      return current.Deactivate();
    case detailpage::kCancelFix:
      return RequestCancel();
    case detailpage::kAutoFix:
    case detailpage::kManualFix:
    case detailpage::kWriteSolutionPage:
      return PassOn(command);
  }
}

}  // namespace

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  mw::Guarded([&] { OnCommand(page, mw::PageCommand(message, wParam)); });
  return 0;
}
