// A page's controls by their names.
#include "pages/shared/page_controls.h"

#include <utility>

#include "pages/shared/page.h"
#include "pages/shared/title_bar.h"

namespace mw {

void EnableControl(HWND page, const char* name, bool enable) {
  EnableAndInvalidate(FindDataWindow(page, name), enable);
}

void ShowControl(HWND page, const char* name, bool show) {
  if (const HWND control = FindDataWindow(page, name)) ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}

void SetControlText(HWND control, const std::string& text) {
  RECT area;
  if (!GetWindowRect(control, &area)) return;
  SetWindowTextA(control, text.c_str());
  const HWND page = GetParent(control);
  MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&area), 2);
  if (page) RedrawWindow(page, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BusyControls::BusyControls(HWND page, const char* starter, std::vector<const char*> disabled)
    : page_(page), starter_(starter), disabled_(std::move(disabled)) {
  SaveTitleBar(page_);
  Apply(true);
}

BusyControls::~BusyControls() {
  RestoreTitleBar(page_);
  Apply(false);
}

void BusyControls::Apply(bool busy) const {
  for (const char* name : disabled_) EnableControl(page_, name, !busy);
  ShowControl(page_, starter_, !busy);
  ShowControl(page_, "canBtn", busy);
}

}  // namespace mw
