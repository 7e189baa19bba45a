// Text in the rows of an owner-drawn list.
#include "support/listbox/row_painter.h"

#include "support/window.h"

namespace mw {

Font CreateListFont(HWND window, int weight) {
  constexpr int kPoints = 8;
  constexpr int kPointsPerInch = 72;
  const WindowDc dc(window);
  const int height = -MulDiv(kPoints, GetDeviceCaps(dc.Get(), LOGPIXELSY), kPointsPerInch);
  return Font(CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif"));
}

SIZE MeasureText(HDC dc, HFONT font, std::string_view text, int width, UINT format) {
  if (text.empty()) return {0, 0};
  const Selection selection(dc, font);
  RECT area = {0, 0, width, 0};
  DrawTextA(dc, text.data(), text.size(), &area, format | DT_CALCRECT);
  return {area.right, area.bottom};
}

RowPainter::RowPainter(const DRAWITEMSTRUCT& item, RowColors colors) : dc_(item.hDC), savedState_(SaveDC(item.hDC)) {
  const RECT& row = item.rcItem;
  IntersectClipRect(dc_, row.left, row.top, row.right, row.bottom);
  SetBkColor(dc_, colors.background);
  ExtTextOutA(dc_, row.left, row.top, ETO_OPAQUE, &row, "", 0, nullptr);
  SetTextColor(dc_, colors.text);
  SetBkMode(dc_, TRANSPARENT);
}

RowPainter::~RowPainter() { RestoreDC(dc_, savedState_); }

int RowPainter::Text(HFONT font, std::string_view text, RECT area, UINT format) const {
  if (text.empty()) return 0;
  const Selection selection(dc_, font);
  return DrawTextA(dc_, text.data(), text.size(), &area, format);
}

}  // namespace mw
