// The modeless dialog in which a monitor lists what it has found.
#include "agents/kit/alert_dialog.h"

#include "agents/kit/alert_ids.h"

namespace mw {

bool AlertDialog::ShowAlertDialog(HWND owner, HMODULE resourceModule, const std::vector<std::string>& findings) {
  if (!CreateModeless(IDD_ALERT, owner, resourceModule)) return false;
  for (const std::string& line : findings) {
    SendMessageA(Item(IDC_ALERT_LIST), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  CenterOnScreen();
  ShowWindow(Window(), SW_SHOW);
  return true;
}

INT_PTR AlertDialog::OnMessage(UINT message, WPARAM, LPARAM) {
  if (message != WM_CLOSE) return FALSE;
  End(IDCANCEL);
  return TRUE;
}

void AlertDialog::OnCommand(int id, int notification) {
  if (id == IDC_ALERT_LIST || notification != BN_CLICKED) return;
  if (id == IDC_ALERT_CLOSE || id == IDCANCEL) {
    SendMessageA(Window(), WM_CLOSE, 0, 0);
  } else {
    onButton_(id);
  }
}

void AlertDialog::CenterOnScreen() const {
  RECT area{};
  GetWindowRect(Window(), &area);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const int left = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
  const int top = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
  MoveWindow(Window(), left, top, width, height, TRUE);
}

}  // namespace mw
