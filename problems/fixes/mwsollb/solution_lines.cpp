// Selecting, measuring and drawing the lines of the solution list.
#include "problems/fixes/mwsollb/solution_lines.h"

#include <windowsx.h>

#include <algorithm>

#include "problems/fixes/mwsollb/resource.h"
#include "problems/fixes/row_picture.h"
#include "support/text.h"

namespace {

constexpr int kSideMargin = 3;
constexpr int kGap = 2;

int SolutionIndent() { return GetSystemMetrics(SM_CXICON) + kGap; }

std::string CaptionOf(const SolutionLine& line) {
  const std::string format = mw::LoadText(IDS_SOLUTION_CAPTION);
  return mw::ReplaceAll(format.empty() ? "Solution %ld:" : format, "%ld", std::to_string(line.number));
}

}  // namespace

bool SolutionLines::Open(HWND placeholder, SolutionListCallback callback) {
  callback_ = callback;
  for (const UINT id : {IDB_OPEN, IDB_IGNORED, IDB_FIXED}) {
    const SIZE size = RowPictureSize(id);
    largestPicture_ = {std::max(largestPicture_.cx, size.cx), std::max(largestPicture_.cy, size.cy)};
  }
  return Create(placeholder, {.extraStyle = LBS_MULTIPLESEL | WS_TABSTOP,
                              .property = {kSolutionListProperty, &owner_},
                              .whiteBackground = true});
}

void SolutionLines::SelectGroup(int index) const {
  Send(LB_SETSEL, FALSE, -1);
  for (int line = FirstOfGroup(index), last = LastOfGroup(index); line <= last; ++line) Send(LB_SETSEL, TRUE, line);
  Send(LB_SETCARETINDEX, index);
}

void SolutionLines::OnNotify(int code) {
  if (callback_ && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) callback_(GetParent(Parent()), code);
}

// Left to itself, a list of multiple selection would switch single lines on and off.
std::optional<LRESULT> SolutionLines::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  std::optional<int> line;
  if (message == WM_LBUTTONDOWN) line = LineAt(lParam);
  if (message == WM_KEYDOWN) line = LineForKey(wParam);
  if (!line || !RowAt(*line)) return std::nullopt;
  SetFocus(Window());
  SelectGroup(*line);
  OnNotify(LBN_SELCHANGE);
  return 0;
}

int SolutionLines::FirstOfGroup(int index) const {
  while (RowAt(index) && RowAt(index)->number == SolutionLine::kFurtherLine) --index;
  return index;
}

int SolutionLines::LastOfGroup(int index) const {
  while (RowAt(index + 1) && RowAt(index + 1)->number == SolutionLine::kFurtherLine) ++index;
  return index;
}

// -1 when there is none.
int SolutionLines::LineAt(LPARAM position) const {
  const int nearest = LOWORD(Send(LB_ITEMFROMPOINT, 0, position));
  RECT area = {};
  Send(LB_GETITEMRECT, nearest, reinterpret_cast<LPARAM>(&area));
  return PtInRect(&area, {GET_X_LPARAM(position), GET_Y_LPARAM(position)}) ? nearest : -1;
}

std::optional<int> SolutionLines::LineForKey(WPARAM key) const {
  const int selected = SelectedIndex();
  switch (key) {
    case VK_UP:
      return std::max(selected - 1, 0);
    case VK_DOWN:
      return std::min(LastOfGroup(selected) + 1, Count() - 1);
    case VK_SPACE:
      return Send(LB_GETCARETINDEX);
    default:
      return std::nullopt;
  }
}

SIZE SolutionLines::Measure(const SolutionLine& line, HDC dc, const RECT& client) {
  const int indent = line.cause ? largestPicture_.cx + kGap : SolutionIndent();
  const int width = mw::WidthOf(client) - 2 * kSideMargin - indent;
  LONG height = mw::MeasureText(dc, NormalFont(), line.text, width).cy + kGap;
  if (line.cause && height < largestPicture_.cy + kGap) height = largestPicture_.cy + kGap;
  if (line.number > 0) height += mw::MeasureText(dc, BoldFont(), CaptionOf(line), width).cy + kGap;
  return {width, height};
}

void SolutionLines::Draw(const SolutionLine& line, const DRAWITEMSTRUCT& item) {
  const mw::RowPainter painter(item, mw::RowColors::Of(item, mw::RowColors::BlackOnWhite()));
  RECT area = item.rcItem;
  if (line.cause) {
    const UINT unfixed = owner_.IsIgnored() ? IDB_IGNORED : IDB_OPEN;
    area.top += kGap;
    area.left += DrawRowPicture(item.hDC, owner_.IsFixed() ? IDB_FIXED : unfixed, area.left, area.top) + kGap;
  } else {
    InflateRect(&area, -kSideMargin, -1);
    area.left += SolutionIndent();
    if (line.number > 0) area.top += painter.Text(BoldFont(), CaptionOf(line), area) + kGap;
  }
  painter.Text(NormalFont(), line.text, area);
}
