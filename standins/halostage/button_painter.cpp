// Draws the host's buttons, links, tasks and tabs.
#include "standins/halostage/button_painter.h"

#include "support/window.h"

namespace mw::halostage {
namespace {

constexpr int kCornerSize = 6;
constexpr int kFocusInset = 3;
constexpr int kIconSize = 32;
constexpr int kTaskPadding = 14;
constexpr int kTaskTop = 10;
constexpr int kTaskTitleHeight = 22;
constexpr UINT kCentered = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

}  // namespace

HICON FindIcon(const std::string& name) { return LoadIconA(ThisModule(), name.c_str()); }

void ButtonPainter::Paint(bool isCurrent) const {
  FillColor(item_.hDC, item_.rcItem, background_);
  SetBkMode(item_.hDC, TRANSPARENT);
  switch (control_.kind) {
    case ControlKind::Link:
      PaintText(WindowText(item_.hwndItem), item_.rcItem, fonts_.Link(), kAccentColor, DT_SINGLELINE | DT_END_ELLIPSIS);
      break;
    case ControlKind::Task:
      PaintTask();
      break;
    case ControlKind::Tab:
      PaintTab(isCurrent);
      break;
    default:
      PaintButton();
  }
  if (Is(ODS_FOCUS)) PaintFocus();
}

void ButtonPainter::PaintButton() const {
  const bool accented = control_.isDefault && !Is(ODS_SELECTED);
  const COLORREF plainFill = Is(ODS_SELECTED) ? kPressedColor : kWhite;
  PaintBox(item_.rcItem, accented ? kAccentColor : plainFill, accented ? kHeadingColor : kBorderColor);
  const HFONT font = fonts_.For(control_.isDefault ? TextStyle::Bold : TextStyle::Body);
  PaintText(WindowText(item_.hwndItem), item_.rcItem, font, accented ? kWhite : kTextColor, kCentered);
}

void ButtonPainter::PaintTask() const {
  const RECT& area = item_.rcItem;
  PaintBox(area, Is(ODS_SELECTED) ? kPressedColor : kWhite, control_.isDefault ? kAccentColor : kBorderColor);
  DrawIcon(item_.hDC, area.left + kTaskPadding, (area.top + area.bottom - kIconSize) / 2, FindIcon(control_.image));

  RECT text = {area.left + kIconSize + 2 * kTaskPadding, area.top + kTaskTop, area.right - kTaskPadding, area.bottom};
  PaintText(WindowText(item_.hwndItem), text, fonts_.For(TextStyle::Heading), kHeadingColor, DT_SINGLELINE);
  text.top += kTaskTitleHeight;
  PaintText(control_.note, text, fonts_.For(TextStyle::Body), kNoteColor, DT_WORDBREAK | DT_NOPREFIX);
}

void ButtonPainter::PaintTab(bool isCurrent) const {
  const bool raised = isCurrent || Is(ODS_SELECTED);
  if (raised) {
    // The lower corners fall outside the window, so the tab runs into the page below it.
    RECT area = item_.rcItem;
    area.bottom += kCornerSize;
    PaintBox(area, kPageColor, kPageColor);
  }
  const COLORREF color = TextColorOn(raised ? kPageColor : background_, TextStyle::Heading);
  PaintText(WindowText(item_.hwndItem), item_.rcItem, fonts_.For(TextStyle::Bold), color, kCentered);
}

void ButtonPainter::PaintBox(const RECT& area, COLORREF fill, COLORREF edge) const {
  const bool greyed = Is(ODS_DISABLED) && control_.kind != ControlKind::Tab;
  const Brush brush(CreateSolidBrush(greyed ? kDisabledColor : fill));
  const Pen pen(CreatePen(PS_SOLID, 1, greyed ? kDisabledColor : edge));
  const Selection brushInUse(item_.hDC, brush.Get());
  const Selection penInUse(item_.hDC, pen.Get());
  RoundRect(item_.hDC, area.left, area.top, area.right, area.bottom, kCornerSize, kCornerSize);
}

void ButtonPainter::PaintText(const std::string& text, RECT area, HFONT font, COLORREF color, UINT format) const {
  const Selection fontInUse(item_.hDC, font);
  SetTextColor(item_.hDC, Is(ODS_DISABLED) ? kDisabledTextColor : color);
  DrawTextA(item_.hDC, text.c_str(), -1, &area, format);
}

void ButtonPainter::PaintFocus() const {
  RECT area = item_.rcItem;
  if (control_.kind != ControlKind::Link) InflateRect(&area, -kFocusInset, -kFocusInset);
  SetTextColor(item_.hDC, RGB(0, 0, 0));
  SetBkColor(item_.hDC, kWhite);
  DrawFocusRect(item_.hDC, &area);
}

}  // namespace mw::halostage
