// What a dialog must do itself because its window class has no icon.
#include "programs/shared/main_dialog.h"

namespace mw {

MainDialog::MainDialog(UINT icon) : icon_(LoadIconA(ThisModule(), MAKEINTRESOURCEA(icon))) {}

INT_PTR MainDialog::OnMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      for (const WPARAM size : {ICON_BIG, ICON_SMALL}) {
        SendMessageA(Window(), WM_SETICON, size, reinterpret_cast<LPARAM>(icon_));
      }
      return FALSE;
    case WM_PAINT:
      if (!IsIconic(Window())) return FALSE;
      PaintIcon();
      return TRUE;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(icon_);
    default:
      return FALSE;
  }
}

void MainDialog::PaintIcon() const {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(Window(), &paint);
  SendMessageA(Window(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT area{};
  GetClientRect(Window(), &area);
  DrawIcon(dc, (area.right - GetSystemMetrics(SM_CXICON)) / 2, (area.bottom - GetSystemMetrics(SM_CYICON)) / 2, icon_);
  EndPaint(Window(), &paint);
}

}  // namespace mw
