// Saving and restoring the place of a dialog.
#include "problems/fixes/dialog_position/dialog_position.h"

#include <cstdio>
#include <optional>

#include "interfaces/mwutil32.h"
#include "support/system.h"
#include "support/text.h"
#include "support/window.h"

namespace {

constexpr char kSection[] = "GEOMETRY";

std::optional<POINT> SavedPlace(const char* key) {
  POINT place;
  const std::string text = mw::ReadIniString(GetSettingsIniPath(), kSection, key);
  if (std::sscanf(text.c_str(), "%6ld,%6ld", &place.x, &place.y) != 2) return std::nullopt;
  return place;
}

}  // namespace

void RestoreDialogPosition(HWND dialog, const char* key) {
  RECT desktop, frame;
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(dialog, &frame);
  // Enough of the caption to take hold of.
  const SIZE grip = {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYCAPTION)};

  std::optional<POINT> place = SavedPlace(key);
  if (!place || !mw::CanTakeHoldAt(*place)) {
    RECT inner = desktop;
    InflateRect(&inner, -grip.cx, -grip.cy);
    if (PtInRect(&inner, {frame.right, frame.bottom})) return;
    place = {(desktop.right - (frame.right - frame.left)) / 2, (desktop.bottom - (frame.bottom - frame.top)) / 2};
  }
  SetWindowPos(dialog, nullptr, place->x, place->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SaveDialogPosition(HWND dialog, const char* key) {
  RECT frame;
  if (!GetWindowRect(dialog, &frame)) return;
  WritePrivateProfileStringA(kSection, key, mw::Format("%ld,%ld", frame.left, frame.top).c_str(), GetSettingsIniPath());
}
