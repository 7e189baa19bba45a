// The tabs of the frame's own page, as the pages see them.
#include "standins/halostage/title_bar_buttons.h"

namespace mw::halostage {

void TitleBarButtons::Attach(const PageWindow& titleBar) {
  for (const PageWindow::Control& control : titleBar.Controls()) {
    if (control.spec.kind == ControlKind::Tab) buttons_.emplace(control.spec.commandId, control.window);
  }
}

HRESULT TitleBarButtons::GetButtonIds(WORD** ids, LONG* count) {
  if (!ids || !count) return E_POINTER;
  *count = 0;
  *ids = static_cast<WORD*>(CoTaskMemAlloc(buttons_.size() * sizeof(WORD)));
  if (!*ids) return E_OUTOFMEMORY;
  for (const auto& [id, window] : buttons_) (*ids)[(*count)++] = id;
  return S_OK;
}

HRESULT TitleBarButtons::GetButtonState(WORD id, WORD* state) {
  if (!state || !buttons_.contains(id)) return E_INVALIDARG;
  *state = IsWindowEnabled(buttons_.at(id)) ? kButtonEnabled : kButtonDisabled;
  return S_OK;
}

HRESULT TitleBarButtons::SetButtonState(WORD id, WORD state) {
  if (!buttons_.contains(id)) return E_INVALIDARG;
  EnableWindow(buttons_.at(id), state != kButtonDisabled);
  return S_OK;
}

}  // namespace mw::halostage
