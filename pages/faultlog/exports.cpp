// The log page's notification entry.
#include "common/dllog/dllog.h"
#include "pages/faultlog/log_page.h"
#include "pages/shared/page.h"
#include "support/handle.h"
#include "support/system.h"

namespace {

constexpr int kRemove = 103;
constexpr int kPrint = 999;

const mw::Handle logFile(OpenTheFile("FaultLog.log"));
LogPage logPage;

void WINAPI OnListNotice(HWND, int code) {
  if (code == kListSelectionChanged) logPage.UpdateButtons();
}

void OnCommand(HWND page, int command) {
  switch (command) {
    case AF_OCX_ACTIVATE:
      if (!logPage.Activate(page, OnListNotice)) OutputDebugStringA("[Problem Log] Create Listbox failed.\n");
      break;
    case AF_OCX_DEACTIVATE:
      logPage.Deactivate();
      break;
    case kRemove:
      OutputDebugStringA(logPage.Remove() ? "[Problem Log] RemoveSelectedOperation succeeded!"
                                          : "[Problem Log] RemoveSelectedOperation failed.\n");
      break;
    case kPrint:
      logPage.Print(page);
      break;
  }
}

}  // namespace

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  mw::Guarded([&] { OnCommand(page, mw::PageCommand(message, wParam)); });
  return 0;
}
