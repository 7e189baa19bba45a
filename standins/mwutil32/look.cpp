// The product's icon and font, and the status window of a check.
#include "interfaces/mwutil32.h"
#include "support/system.h"

namespace {

constexpr int kProductIcon = 1;

}  // namespace

HICON WINAPI GetProductIcon(const char*) { return LoadIconA(mw::ThisModule(), MAKEINTRESOURCEA(kProductIcon)); }

HFONT WINAPI GetListFont(int) { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void WINAPI PrepareStatusWindow(HWND window) {
  if (window) UpdateWindow(window);
}
