// The fix page's entry.
#include "pages/fixpage/fix_page.h"
#include "pages/fixpage/fixpage.h"
#include "pages/shared/trace.h"
#include "support/system.h"

namespace {

mw::WorkingPage<FixPage> current;

int OnCommand(HWND page, int command, LPARAM lParam) {
  switch (command) {
    case AF_OCX_START:
      mw::Trace("[FixPage] AF_OCX_START.\n");
      break;
    case AF_OCX_END:
      mw::Trace("[FixPage] AF_OCX_END.\n");
      break;
    case AF_OCX_ACTIVATE:
      mw::Trace("[FixPage] AF_OCX_ACTIVATE.\n");
      current.Activate(page);
      return (lParam == 1 || lParam == 2) && mw::FindDataWindow(page, "fixngTxt") ? lParam : 0;
    case AF_OCX_DEACTIVATE:
      mw::Trace("[FixPage] AF_OCX_DEACTIVATE.\n");
      current.Deactivate();
      break;
    case fixpage::kCancelFix:
    case fixpage::kCancelFixAll:
      RequestCancel();
      break;
    default:
      current.Run([&](FixPage& shown) { shown.OnCommand(command); });
  }
  return 0;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  return reason != DLL_PROCESS_ATTACH || mw::RegisterFrameworkMessage();
}

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return mw::Guarded(0, [&] { return OnCommand(page, mw::PageCommand(message, wParam), lParam); });
}
