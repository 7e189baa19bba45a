// The fonts, the measuring and the painting of the rows of an owner-drawn list.
#pragma once

#include <windows.h>

#include <string_view>

#include "support/handle.h"

namespace mw {

// Word breaks, expanded tabs and no "&" prefixes. A word wider than the line, such as a long path, is broken too.
inline constexpr UINT kWrappedText = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX;

// "MS Sans Serif" of 8 points at the resolution of the window's device.
Font CreateListFont(HWND window, int weight);

// The room that a text takes when it is laid out in `width` pixels.
SIZE MeasureText(HDC dc, HFONT font, std::string_view text, int width, UINT format = kWrappedText);

inline int WidthOf(const RECT& area) { return area.right - area.left; }

struct RowColors {
  COLORREF background;
  COLORREF text;

  static RowColors BlackOnWhite() { return {RGB(255, 255, 255), RGB(0, 0, 0)}; }
  static RowColors Window() { return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)}; }
  static RowColors Highlight() { return {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)}; }

  // The highlight colours for a selected row, else `normal`.
  static RowColors Of(const DRAWITEMSTRUCT& item, RowColors normal) {
    return item.itemState & ODS_SELECTED ? Highlight() : normal;
  }
};

// Fills a row with its background and draws inside it. The device context is as it was when the painter is gone.
class RowPainter {
 public:
  RowPainter(const DRAWITEMSTRUCT& item, RowColors colors);
  RowPainter(const RowPainter&) = delete;
  RowPainter& operator=(const RowPainter&) = delete;
  ~RowPainter();

  // Draws transparently from the top of `area`, and returns the text's height.
  int Text(HFONT font, std::string_view text, RECT area, UINT format = kWrappedText) const;

 private:
  HDC dc_;
  int savedState_;
};

}  // namespace mw
