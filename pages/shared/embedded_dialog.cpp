// A child dialog whose one control fills a placeholder of a page.
#include "pages/shared/embedded_dialog.h"

namespace mw {
namespace {

void FillParent(HWND window) {
  RECT area{};
  if (GetClientRect(GetParent(window), &area)) MoveWindow(window, 0, 0, area.right, area.bottom, TRUE);
}

}  // namespace

bool EmbeddedDialog::Open(UINT templateId, HWND placeholder) {
  Close();
  if (!IsWindow(placeholder) || !CreateModeless(templateId, placeholder)) return false;
  FillParent(Window());
  FillParent(Control());
  return true;
}

void EmbeddedDialog::Close() {
  if (Window()) DestroyWindow(Window());
}

INT_PTR EmbeddedDialog::OnMessage(UINT message, WPARAM, LPARAM) {
  if (message == WM_SIZE) FillParent(Control());
  return FALSE;
}

}  // namespace mw
