// Measuring and drawing the entries of the ignore list.
#include "problems/fixes/mwlma32/entry_list.h"

#include <algorithm>
#include <string>

#include "support/window.h"

namespace {

constexpr UINT kSingleLine = DT_SINGLELINE | DT_NOPREFIX;
constexpr int kMargin = 2;

// A date and a time with two digits in every field.
std::string Sample(decltype(GetDateFormatA)* format, DWORD flags) {
  constexpr SYSTEMTIME kSample = {.wYear = 1999, .wMonth = 12, .wDay = 20, .wHour = 12, .wMinute = 55, .wSecond = 55};
  char text[80] = "";
  format(LOCALE_USER_DEFAULT, flags | LOCALE_NOUSEROVERRIDE, &kSample, nullptr, text, sizeof text);
  return text;
}

}  // namespace

bool EntryList::Open(HWND listBox, HFONT font) {
  font_ = font;
  const mw::WindowDc dc(listBox);
  const std::string date = Sample(GetDateFormatA, DATE_SHORTDATE) + "   ";
  disabledWidth_ = mw::MeasureText(dc.Get(), font, Sample(GetTimeFormatA, 0) + ' ' + date, 0, kSingleLine).cx;
  expirationWidth_ = mw::MeasureText(dc.Get(), font, date, 0, kSingleLine).cx;
  return Adopt(listBox, {.focusRectangle = true});
}

SIZE EntryList::Measure(const EntryTexts& entry, HDC dc, const RECT& client) {
  const SIZE description =
      mw::MeasureText(dc, font_, entry.description, mw::WidthOf(client) - DatesWidth() - 2 * kMargin);
  return {mw::WidthOf(client), std::max(description.cy, mw::MeasureText(dc, font_, entry.dates, 0, kSingleLine).cy)};
}

void EntryList::Draw(const EntryTexts& entry, const DRAWITEMSTRUCT& item) {
  const mw::RowPainter painter(item, mw::RowColors::Of(item, mw::RowColors::Window()));
  RECT dates = item.rcItem;
  InflateRect(&dates, -kMargin, 0);
  RECT description = dates;
  dates.right = description.left = dates.left + DatesWidth();
  painter.Text(font_, entry.dates, dates, kSingleLine);
  painter.Text(font_, entry.description, description);
}
