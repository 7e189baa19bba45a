// Adding, measuring and drawing the rows of the log's list.
#include "pages/mwundolb/log_rows.h"

#include <algorithm>

#include "pages/mwundolb/resource.h"
#include "problems/fixes/row_picture.h"
#include "problems/model/asking.h"
#include "support/text.h"

namespace {

constexpr int kGap = 2;
constexpr int kRightMargin = 3;

int DetailIndent() {
  constexpr int kShortOfIcon = 5;
  return GetSystemMetrics(SM_CXICON) - kShortOfIcon;
}

bool IsNotice(const LogListRow& row) { return !row.entry && !row.detail && !row.operation; }

std::string CaptionOf(const LogListRow& row) {
  if (IsNotice(row)) return "";
  if (!row.entry) return mw::LoadText(row.detail ? IDS_DETAIL_CAPTION : IDS_OPERATION_CAPTION);
  const std::string format = mw::LoadText(IDS_ENTRY_CAPTION);
  return mw::Format(format.empty() ? "Problem originally fixed on %s at %s" : format.c_str(),
                    AskText(*row.entry, &MwLogEntry::GetDate).value_or("").c_str(),
                    AskText(*row.entry, &MwLogEntry::GetTime).value_or("").c_str());
}

}  // namespace

LogRows::LogRows(LogListMode mode) : mode_(mode), entryPicture_(RowPictureSize(IDB_LOGGED)) {}

bool LogRows::AddEntry(MwLogEntry& entry) {
  if (mode_ == LogListMode::Undo && !entry.BelongsInUndoList()) return true;
  const auto details = AskList<MwLogDetail>(entry, &MwLogEntry::GetDetails);
  const auto operations = AskList<MwFixOperation>(entry, &MwLogEntry::GetOperations);
  if (!details || !operations) return true;
  if (Add({.entry = &entry, .text = AskText(entry, &MwLogEntry::GetText).value_or("")}) < 0) return false;
  return details->empty() ? AddOperations(*operations) : AddDetails(*details, entry.HasUndoableDetails());
}

bool LogRows::AddDetails(const std::vector<MwLogDetail*>& details, bool showUndoState) {
  for (MwLogDetail* detail : details) {
    const std::string text = AskText(*detail, &MwLogDetail::GetText).value_or("");
    if (Add({.detail = detail, .text = text, .showsUndoState = showUndoState}) < 0) return false;
    const auto operations = AskList<MwFixOperation>(*detail, &MwLogDetail::GetOperations);
    if (!operations) break;
    if (!AddOperations(*operations)) return false;
  }
  return true;
}

bool LogRows::AddOperations(const std::vector<MwFixOperation*>& operations) {
  return std::ranges::all_of(operations, [&](MwFixOperation* operation) {
    return Add({.operation = operation, .text = AskText(*operation, &MwFixOperation::GetText).value_or("")}) >= 0;
  });
}

SIZE LogRows::Measure(const LogListRow& row, HDC dc, const RECT& client) {
  const int width = mw::WidthOf(TextArea(row, client));
  LONG height = mw::MeasureText(dc, NormalFont(), row.text, width).cy + kGap;
  if (!IsNotice(row)) height += mw::MeasureText(dc, BoldFont(), CaptionOf(row), width).cy + kGap;
  if (row.entry) height = std::max(height, entryPicture_.cy + kGap);
  return {mw::WidthOf(client), height};
}

void LogRows::Draw(const LogListRow& row, const DRAWITEMSTRUCT& item) {
  const mw::RowColors plain = mw::RowColors::BlackOnWhite();
  const mw::RowPainter painter(item, IsNotice(row) ? plain : mw::RowColors::Of(item, plain));
  DrawPicture(row, item);
  RECT area = TextArea(row, item.rcItem);
  if (!IsNotice(row)) area.top += painter.Text(BoldFont(), CaptionOf(row), area) + 1;
  painter.Text(NormalFont(), row.text, area);
}

void LogRows::DrawPicture(const LogListRow& row, const DRAWITEMSTRUCT& item) const {
  const RECT& area = item.rcItem;
  if (row.entry) {
    const UINT undoState = row.entry->CanUndo() ? IDB_ENTRY_IN_PLACE : IDB_ENTRY_UNDONE;
    DrawRowPicture(item.hDC, mode_ == LogListMode::Undo ? undoState : IDB_LOGGED, area.left, area.top + kGap);
  } else if (row.showsUndoState && mode_ == LogListMode::Undo) {
    const UINT undoState = row.detail->CanUndo() ? IDB_DETAIL_IN_PLACE : IDB_DETAIL_UNDONE;
    DrawRowPicture(item.hDC, undoState, area.left + DetailIndent() / 2, area.top + 2 * kGap);
  }
}

// Measuring and drawing share it, so that a text never takes more lines than its row has.
RECT LogRows::TextArea(const LogListRow& row, RECT whole) const {
  int indent = kGap;
  if (row.entry) indent = 1 + entryPicture_.cx + kGap;
  if (row.detail) indent = DetailIndent();
  if (row.operation) indent = DetailIndent() + DetailIndent() / 2;
  return {whole.left + indent, whole.top + kGap, whole.right - kRightMargin, whole.bottom};
}
