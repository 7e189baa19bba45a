// Filling the list of sets and the list of modules.
#include "programs/mwverify/module_page.h"

#include "programs/mwverify/module_check.h"
#include "programs/mwverify/resource.h"

namespace verify {
namespace {

struct Column {
  UINT title;
  int width;
  std::string Finding::*text;  // null for the module's name
};

constexpr Column kColumns[] = {
    {IDS_MODULE, 100, nullptr},
    {IDS_ACTUAL_VERSION, 100, &Finding::actual},
    {IDS_EXPECTED_VERSION, 100, &Finding::expected},
    {IDS_LOCATION, 300, &Finding::location},
    {IDS_MODULE_TYPE, 100, &Finding::type},
    {IDS_DESCRIPTION, 100, &Finding::description},
};
constexpr int kColumnCount = std::size(kColumns);

enum Image { kPassedImage, kFailedImage };
constexpr int kImageWidth = 16;
constexpr COLORREF kTransparent = RGB(255, 0, 255);

std::string RowName(const std::string& name) {
  return name.find('\\') == name.npos ? name : name.substr(name.find_last_of("\\/") + 1);
}

}  // namespace

bool ModulePage::OnInit() {
  list_ = mw::ListView(Item(IDC_MODULES));
  for (int index = 0; index < kColumnCount; ++index) {
    list_.AddColumn(index, mw::LoadText(kColumns[index].title));
    ListView_SetColumnWidth(list_.Get(), index, kColumns[index].width);
  }
  // The list view owns its images.
  list_.SetSmallImages(
      ImageList_LoadBitmap(mw::ThisModule(), MAKEINTRESOURCEA(IDB_VERDICTS), kImageWidth, 0, kTransparent));

  sets_ = ReadModuleSets();
  for (const ModuleSet& set : sets_) {
    SendMessageA(Item(IDC_SETS), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(set.description.c_str()));
  }
  SendMessageA(Item(IDC_SETS), CB_SETCURSEL, 0, 0);
  ShowSet(0);
  return false;
}

void ModulePage::OnCommand(int id, int notification) {
  if (id == IDC_SETS && notification == CBN_SELCHANGE) ShowSet(SendMessageA(Item(IDC_SETS), CB_GETCURSEL, 0, 0));
}

void ModulePage::ShowSet(size_t index) const {
  const mw::WaitCursor cursor;
  ListView_DeleteAllItems(list_.Get());
  if (index >= sets_.size()) return;
  for (const ModuleRecord& record : ReadModules(sets_[index])) AddRow(record);
}

void ModulePage::AddRow(const ModuleRecord& record) const {
  const Finding finding = CheckModule(record);
  const int row = list_.AddItem(RowName(record.name).c_str(), finding.passed ? kPassedImage : kFailedImage);
  for (int index = 1; index < kColumnCount; ++index) list_.SetText(row, index, finding.*kColumns[index].text);
}

}  // namespace verify
