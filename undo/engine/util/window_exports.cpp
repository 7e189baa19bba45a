// The DLUTIL_ exports that place a window and fit a path into one.
#include <algorithm>

#include "support/text.h"
#include "support/window.h"
#include "undo/engine/util/dlutil.h"
#include "undo/engine/util/path_text.h"

namespace {

constexpr char kEllipsis[] = "...";
constexpr size_t kShortestPrefix = 2;

struct Surroundings {
  RECT center;
  RECT limits;
};

Surroundings OfChild(HWND window, HWND reference) {
  const HWND parent = GetParent(window);
  if (reference == nullptr) reference = parent;
  Surroundings around{};
  GetClientRect(parent, &around.limits);
  GetClientRect(reference, &around.center);
  MapWindowPoints(reference, parent, reinterpret_cast<POINT*>(&around.center), 2);
  return around;
}

Surroundings OfTopLevel(HWND window, HWND reference) {
  if (reference == nullptr) reference = GetWindow(window, GW_OWNER);
  Surroundings around{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &around.limits, 0);
  around.center = around.limits;
  if (IsWindowVisible(reference) && !IsIconic(reference)) GetWindowRect(reference, &around.center);
  return around;
}

// A window that is too large keeps its top left corner in sight.
int Centered(int length, int from, int to, int least, int most) {
  return std::max(least, std::min((from + to - length) / 2, most - length));
}

std::string FittedPath(HWND control, std::string_view path) {
  RECT client{};
  GetClientRect(control, &client);
  const mw::WindowDc dc(control);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  const mw::Selection selection(dc.Get(), font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  const auto fits = [&](std::string_view text) {
    SIZE extent{};
    GetTextExtentPoint32A(dc.Get(), text.data(), text.size(), &extent);
    return extent.cx <= client.right;
  };
  if (fits(path)) return std::string(path);

  const size_t folderLength = undo::WithoutFinalBackslash(undo::FolderPart(path)).size();
  std::string name(path.substr(folderLength));
  while (!name.empty() && !fits(kEllipsis + name)) name.erase(0, undo::CharacterLength(name, 0));

  std::string fitted = kEllipsis + name;
  for (size_t length = 0; length < folderLength;) {
    length += undo::CharacterLength(path, length);
    const std::string longer = std::string(path.substr(0, length)) + kEllipsis + name;
    if (!fits(longer)) break;
    if (length >= kShortestPrefix) fitted = longer;
  }
  return fitted;
}

}  // namespace

void WINAPI DLUTIL_CenterWindow(HWND window, HWND reference) {
  RECT own;
  if (!GetWindowRect(window, &own)) return;
  const bool isChild = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0;
  const auto [center, limits] = isChild ? OfChild(window, reference) : OfTopLevel(window, reference);
  const int x = Centered(own.right - own.left, center.left, center.right, limits.left, limits.right);
  const int y = Centered(own.bottom - own.top, center.top, center.bottom, limits.top, limits.bottom);
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WINAPI DLUTIL_FitFilePathToWindow(HWND control, const char* path) {
  mw::Guarded([&] { SetWindowTextA(control, FittedPath(control, mw::TextOf(path)).c_str()); });
}
