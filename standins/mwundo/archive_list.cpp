// The list of undo archives.
#include "standins/mwundo/archive_list.h"

#include <algorithm>

#include "interfaces/instwatch.h"
#include "standins/mwundo/report.h"
#include "standins/mwundo/resource.h"
#include "standins/mwundo/undo_dialog.h"
#include "support/file.h"
#include "support/list_view.h"
#include "support/path.h"
#include "support/text.h"
#include "support/window.h"
#include "undo/engine/util/dlutil.h"

namespace mwundo {
namespace {

enum Column { kDescription, kRecorded, kChanges, kFile, kColumnCount };
constexpr const char* kColumnTitles[kColumnCount] = {"Installation", "Recorded", "Changes", "Archive"};

// The newest first: installations are best undone in the reverse of their order.
std::vector<mw::FolderEntry> ArchivesIn(const std::string& folder) {
  // A commit that was killed on Windows 9x may have left an archive beside its path, as "~mw-NAME.old".
  const std::string earlier = std::string("~mw-*.") + kArchiveExtension + ".old";
  for (const mw::FolderEntry& side : mw::ListFolder(folder, earlier)) {
    const std::string_view name = side.name;
    mw::RecoverReplacement(mw::JoinPath(folder, name.substr(4, name.size() - 8)));
  }
  auto archives = mw::ListFolder(folder, std::string("*.") + kArchiveExtension);
  // An empty one is reserved for an installation that is being watched.
  std::erase_if(archives, [](const mw::FolderEntry& entry) { return entry.size == 0; });
  std::ranges::sort(archives, [](const auto& left, const auto& right) {
    return CompareFileTime(&left.writeTime, &right.writeTime) > 0;
  });
  return archives;
}

class ArchiveListDialog : public mw::Dialog {
  bool OnInit() override {
    SetProgramIcon(Window());
    list_ = mw::ListView(Item(IDC_ARCHIVES));
    list_.SetStyles(LVS_EX_FULLROWSELECT);
    for (int column = 0; column < kColumnCount; ++column) list_.AddColumn(column, kColumnTitles[column]);
    Fill(mw::JoinPath(mw::ModuleFolder(nullptr), instwatch::kDefaultArchiveFolder));
    return true;
  }

  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_NOTIFY || wParam != IDC_ARCHIVES) return FALSE;
    const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
    if (code == LVN_ITEMCHANGED) EnableItem(IDOK, list_.NextSelected() >= 0);
    if (code == static_cast<UINT>(NM_DBLCLK)) OpenSelected();
    return FALSE;
  }

  void OnCommand(int id, int /*notification*/) override {
    if (id == IDOK) OpenSelected();
    if (id == IDC_BROWSE) Browse();
    if (id == IDCANCEL) End(id);
  }

  void Fill(const std::string& folder) {
    const mw::WaitCursor wait;
    folder_ = folder;
    archives_ = ArchivesIn(folder);
    ListView_DeleteAllItems(list_.Get());
    for (const mw::FolderEntry& archive : archives_) AddArchive(archive.name);
    list_.FitColumns(kColumnCount);
    list_.Select(0);
    EnableItem(IDOK, !archives_.empty());
    SetItemText(IDC_FOLDER, (archives_.empty() ? "There are no undo archives in " : "Archives in ") + folder);
  }

  void AddArchive(const std::string& name) const {
    ArchiveHeader header{};
    const bool isReadable = IRESTLIB_GetArchiveInfo(mw::JoinPath(folder_, name).c_str(), &header);
    const int item = list_.AddItem(isReadable ? header.description : "(cannot be read)");
    list_.SetText(item, kRecorded, RecordedAt(header));
    list_.SetText(item, kChanges, isReadable ? std::to_string(header.statistics.liveRecords) : "");
    list_.SetText(item, kFile, name);
  }

  void OpenSelected() const {
    const int item = list_.NextSelected();
    if (item >= 0) ShowArchive(Window(), mw::JoinPath(folder_, archives_[item].name));
  }

  void Browse() {
    char folder[MAX_PATH];
    mw::CopyText(folder, folder_);
    if (DLUTIL_BrowseForFolder(Window(), "Choose the folder that holds the undo archives.", folder)) Fill(folder);
  }

  mw::ListView list_;
  std::string folder_;
  std::vector<mw::FolderEntry> archives_;
};

}  // namespace

void ShowArchiveList() { ArchiveListDialog().RunModal(IDD_ARCHIVES, nullptr); }

}  // namespace mwundo
