// The welcome page. Its HTML does the work; the DLL only keeps track of the page's windows.
#include "pages/shared/page.h"
#include "support/system.h"

namespace {

HWND pageWindow = nullptr;
HWND introductionLink = nullptr;

}  // namespace

int WINAPI DLAFNotifyProc(HWND page, UINT, WPARAM, LPARAM) {
  pageWindow = page;
  mw::Guarded([] { introductionLink = mw::FindDataWindow(pageWindow, "CBIUrl"); });
  return 0;
}
