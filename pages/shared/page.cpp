// A page's access to its placeholder windows.
#include "pages/shared/page.h"

#include <string>

#include "interfaces/halostage.h"
#include "support/text.h"

namespace mw {

bool RegisterFrameworkMessage() { return RegisterWindowMessageA("DynalithAppFmwkWindowMsg") != 0; }

HWND FindDataWindow(HWND page, const char* name) {
  if (!IsWindow(page) || TextOf(name).size() > halostage::kMaxControlName) return nullptr;
  const std::string property = std::string(halostage::kDataPropertyPrefix).append(TextOf(name));
  return static_cast<HWND>(GetPropA(page, property.c_str()));
}

bool FindDataWindows(HWND page, std::initializer_list<NeededWindow> needed) {
  for (const auto& [window, name, complaint] : needed) {
    window = FindDataWindow(page, name);
    if (IsWindow(window)) continue;
    OutputDebugStringA(complaint);
    return false;
  }
  return true;
}

void EnableAndInvalidate(HWND window, BOOL enable) {
  if (!IsWindow(window)) return;
  EnableWindow(window, enable);
  InvalidateRect(window, nullptr, FALSE);
}

}  // namespace mw
