// Lists the entries of the ignore list in two columns.
#include "pages/mwlmalb/lma_list_box.h"

#include <algorithm>

#include "pages/mwlmalb/resource.h"
#include "problems/model/asking.h"

namespace {

constexpr int kSideMargin = 3;
constexpr int kGap = 2;
constexpr int kDescriptionLeft = 142;

struct Columns {
  RECT dates;
  RECT text;
};

// The dates end where the description begins; long ones wrap rather than run into it.
Columns ColumnsOf(const IgnoredRow& row, RECT area) {
  InflateRect(&area, -kSideMargin, -1);
  Columns columns = {area, area};
  if (row.entry) {
    columns.dates.left += kGap;
    columns.text.left += kDescriptionLeft;
    columns.dates.right = columns.text.left - kGap;
  }
  return columns;
}

}  // namespace

bool IgnoredRows::AddEntry(MwIgnoreEntry& entry) {
  const auto ask = [&](auto getText) { return AskText(entry, getText).value_or(""); };
  const std::string dates = ask(&MwIgnoreEntry::GetDisabledDate) + ' ' + ask(&MwIgnoreEntry::GetExpirationDate);
  return Add({&entry, dates, ask(&MwIgnoreEntry::GetDescription)}) >= 0;
}

SIZE IgnoredRows::Measure(const IgnoredRow& row, HDC dc, const RECT& client) {
  const Columns columns = ColumnsOf(row, client);
  LONG height = mw::MeasureText(dc, NormalFont(), row.text, mw::WidthOf(columns.text)).cy + kGap;
  if (row.entry) height += mw::MeasureText(dc, NormalFont(), row.dates, mw::WidthOf(columns.dates)).cy + kGap;
  return {mw::WidthOf(columns.text), height};
}

void IgnoredRows::Draw(const IgnoredRow& row, const DRAWITEMSTRUCT& item) {
  const mw::RowColors plain = mw::RowColors::BlackOnWhite();
  const mw::RowPainter painter(item, row.entry ? mw::RowColors::Of(item, plain) : plain);
  const Columns columns = ColumnsOf(row, item.rcItem);
  painter.Text(NormalFont(), row.dates, columns.dates);
  painter.Text(NormalFont(), row.text, columns.text);
}

int LmaListBox::Create(HWND parent, mw::PageListCallback callback) {
  return rows_.Open(parent, kLmaListProperty, this, callback);
}

int LmaListBox::RemoveSelected() {
  return IsEntrySelected() && IgnoreList() ? IgnoreList()->Remove(rows_.SelectedRow()->entry) : 0;
}

int LmaListBox::IsEntrySelected() {
  const IgnoredRow* row = rows_.SelectedRow();
  return row && row->entry;
}

int LmaListBox::ResetContent() {
  rows_.Clear();
  return rows_.Window() != nullptr;
}

int LmaListBox::Populate() {
  return rows_.Populate(IDS_NO_ENTRIES, [&] {
    const auto entries = IgnoreList() ? AskList<MwIgnoreEntry>(*IgnoreList(), &MwIgnoreList::GetEntries) : std::nullopt;
    return entries && std::ranges::all_of(*entries, [&](MwIgnoreEntry* entry) { return rows_.AddEntry(*entry); });
  });
}

MwIgnoreList* LmaListBox::IgnoreList() {
  if (!ignoreList_) ignoreList_ = AskPart(CreateProblemMgr(), &MwProblemMgr::GetIgnoreList);
  return ignoreList_;
}
