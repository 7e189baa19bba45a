// The linked-programs dialog.
#include "undo/engine/details/linked_dialog.h"

#include <shellapi.h>

#include "interfaces/dlundeng.h"
#include "support/list_view.h"
#include "support/text.h"
#include "support/window.h"
#include "undo/engine/filedb/linked_programs.h"
#include "undo/engine/library.h"

namespace undo {
namespace {

constexpr UINT kStartMessage = WM_APP;
constexpr size_t kMostPrograms = 256;

class LinkedDialog : public mw::Dialog {
 public:
  LinkedDialog(const std::string& path, DifFile& changes) : path_(path), changes_(changes) {}

 private:
  bool OnInit() override {
    list_ = mw::ListView(Item(IDC_LINKED_LIST));
    list_.SetStyles(LVS_EX_FULLROWSELECT);
    list_.AddColumn(0, mw::LoadText(IDS_LINKED_COLUMN, LanguageModule()));
    SetItemText(IDC_LINKED_STATUS,
                mw::Format(mw::LoadText(IDS_LINKED_SEARCHING, LanguageModule()).c_str(), path_.c_str()));
    // The query can take a while, and the dialog should show meanwhile.
    PostMessageA(Window(), kStartMessage, 0, 0);
    return true;
  }

  INT_PTR OnMessage(UINT message, WPARAM, LPARAM) override {
    if (message != kStartMessage) return FALSE;
    ShowWindow(Window(), SW_SHOW);
    UpdateWindow(Window());
    const mw::WaitCursor wait;
    SetItemText(IDC_LINKED_STATUS, Fill());
    list_.FitColumns(1);
    EnableItem(IDC_LINKED_CLOSE, true);
    return TRUE;
  }

  void OnCommand(int id, int /*notification*/) override {
    if (id == IDC_LINKED_CLOSE || id == IDCANCEL) End(IDOK);
  }

  // Returns the outcome in words.
  std::string Fill() {
    const auto programs = LinkedPrograms(path_, changes_, kMostPrograms);
    if (!programs) return "FILES.DTB is corrupt or invalid.";
    for (const std::string& program : *programs) {
      SHFILEINFOA info{};
      const DWORD_PTR icons =
          SHGetFileInfoA(program.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
      if (icons != 0) list_.SetSmallImages(reinterpret_cast<HIMAGELIST>(icons));
      list_.AddItem(program.c_str(), info.iIcon);
    }
    return programs->empty() ? mw::LoadText(IDS_LINKED_NONE, LanguageModule()) : "Finished.";
  }

  const std::string& path_;
  DifFile& changes_;
  mw::ListView list_;
};

}  // namespace

void ShowLinkedPrograms(HWND parent, HMODULE resources, const std::string& path, DifFile& changes) {
  LinkedDialog(path, changes).RunModal(IDD_LINKED, parent, resources);
}

}  // namespace undo
