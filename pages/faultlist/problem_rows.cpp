// The look of the problem list's rows.
#include "pages/faultlist/problem_rows.h"

#include "interfaces/halostage.h"
#include "pages/faultlist/faultlist.h"
#include "pages/faultlist/resource.h"
#include "pages/shared/page.h"
#include "pages/shared/product.h"
#include "problems/fixes/row_picture.h"
#include "support/system.h"

namespace {

constexpr int kSideMargin = 3;
constexpr int kTopMargin = 1;
constexpr int kRightGap = 5;
constexpr int kPictureColumn = 24;
constexpr int kPictureTop = 2;
constexpr int kDetailIndent = 12;
constexpr int kCaptionGap = 2;

int IndentOf(const ProblemStruct& row) { return row.detail ? kDetailIndent : 0; }

RECT TextAreaOf(const ProblemStruct& row, RECT area) {
  InflateRect(&area, -kSideMargin, -kTopMargin);
  area.left += kPictureColumn + IndentOf(row);
  area.right -= kRightGap;
  return area;
}

std::string TextOf(const ProblemStruct& row) {
  char text[kProblemTextSize] = "";
  if (row.detail) {
    GetDetailDescription(row.detail, text);
  } else {
    GetProblemTitleAndDescription(row.problem, text);
  }
  return text;
}

UINT PictureOf(const ProblemStruct& row) {
  if (row.detail ? row.detail->IsFixed() : row.problem->IsFixed()) return IDB_FIXED;
  if (row.detail ? row.detail->IsIgnored() : row.problem->IsIgnored()) return IDB_IGNORED;
  if (row.detail) return IDB_OPEN_DETAIL;
  return row.level == kLevelCritical ? IDB_OPEN_CRITICAL : IDB_OPEN;
}

}  // namespace

ProblemRows::ProblemRows()
    : criticalCaption_(mw::IsMendwellEdition() ? IDS_CRITICAL_CAPTION : IDS_OTHER_EDITION_CAPTION) {}

std::string ProblemRows::CaptionOf(const ProblemStruct& row) const {
  const auto caption = [&](UINT id) { return mw::Format(mw::LoadText(id).c_str(), row.number); };
  if (row.detail) return caption(IDS_DETAIL_CAPTION);
  switch (row.level) {
    case kLevelCritical:
      return caption(criticalCaption_);
    case kLevelPotential:
      return caption(IDS_POTENTIAL_CAPTION);
    case kLevelTip:
      return caption(IDS_ISSUE_CAPTION);
    default:
      return caption(IDS_PROBLEM_CAPTION);
  }
}

SIZE ProblemRows::Measure(const ProblemStruct& row, HDC dc, const RECT& client) {
  const int width = mw::WidthOf(TextAreaOf(row, client));
  const int captionHeight = mw::MeasureText(dc, BoldFont(), "Problem 88:", width).cy;
  const int textHeight = mw::MeasureText(dc, NormalFont(), TextOf(row), width).cy;
  return {width, captionHeight + kCaptionGap + textHeight + 2 * kTopMargin};
}

void ProblemRows::Draw(const ProblemStruct& row, const DRAWITEMSTRUCT& item) {
  const mw::RowPainter painter(item, mw::RowColors::Of(item, mw::RowColors::Window()));
  DrawRowPicture(item.hDC, PictureOf(row), item.rcItem.left + IndentOf(row), item.rcItem.top + kPictureTop);

  RECT area = TextAreaOf(row, item.rcItem);
  area.top += painter.Text(BoldFont(), CaptionOf(row), area) + kCaptionGap;
  painter.Text(NormalFont(), TextOf(row), area);
}

void ProblemRows::OnNotify(int code) {
  const HWND page = GetParent(Parent());
  const auto notify = reinterpret_cast<mw::PageNotifyProc>(GetPropA(page, mw::halostage::kNotifyProcProperty));
  if (notify) notify(page, WM_COMMAND, MAKEWPARAM(code, GetDlgCtrlID(Window())), reinterpret_cast<LPARAM>(Window()));
}
