// The database dialog. The core library works from the dialog's message loop, and reports through a callback.
#include "undo/engine/filedb/database_dialog.h"

#include <commctrl.h>

#include <utility>

#include "interfaces/dlundeng.h"
#include "support/text.h"
#include "support/window.h"
#include "undo/engine/library.h"
#include "undo/engine/util/dlutil.h"

namespace undo {
namespace {

constexpr UINT kStartMessage = WM_APP;
constexpr DWORD kBarInterval = 100;
constexpr DWORD kTextInterval = 125;

std::string Text(UINT id) { return mw::LoadText(id, LanguageModule()); }

// True, at most once in `interval` milliseconds.
bool IsDue(DWORD& lastTick, DWORD interval) {
  const DWORD now = GetTickCount();
  if (now - lastTick < interval) return false;
  lastTick = now;
  return true;
}

class DatabaseDialog : public mw::Dialog {
 public:
  explicit DatabaseDialog(const CoreLibrary& library) : library_(library) { current = this; }
  ~DatabaseDialog() override {
    CloseDatabase();
    current = nullptr;
  }

 private:
  // The core library's callback has no context of its own.
  static inline DatabaseDialog* current = nullptr;

  static DWORD WINAPI OnNotice(WORD notice, ULONG_PTR item, DWORD total) {
    if (current == nullptr) return velmor::kStop;
    return mw::Guarded(velmor::kStop, [&] { return current->Handle(notice, item, total); });
  }

  bool OnInit() override {
    DLUTIL_CenterWindow(Window(), nullptr);
    // The work starts once the dialog shows.
    PostMessageA(Window(), kStartMessage, 0, 0);
    return true;
  }

  INT_PTR OnMessage(UINT message, WPARAM, LPARAM) override {
    if (message != kStartMessage) return FALSE;
    ShowWindow(Window(), SW_SHOW);
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    if (!Start()) Finish(false);
    return TRUE;
  }

  // The dialog is busy for as long as it is open, so stopping is all that the user can ask for.
  void OnCommand(int id, int /*notification*/) override {
    if (id == IDC_DATABASE_STOP) running_ = false;
  }

  bool Start() {
    const std::string path = library_.DatabasePath();
    const std::string exceptions = library_.ExceptionsPath();
    if (library_.create(&database_) != 0) return false;
    if (library_.load(database_, path.c_str()) == 0) {
      SetItemText(IDC_DATABASE_TASK, Text(IDS_DATABASE_UPDATING));
      ShowItem(IDC_DATABASE_STOP, false);
      library_.update(database_, OnNotice, exceptions.c_str(), ScanMode());
      return true;
    }
    if (Ask(IDS_DATABASE_ASK_GENERATE, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    SetItemText(IDC_DATABASE_TASK, Text(IDS_DATABASE_GENERATING));
    library_.generate(database_, OnNotice, path.c_str(), exceptions.c_str(), ScanMode());
    return true;
  }

  velmor::Answer Handle(WORD notice, ULONG_PTR item, DWORD total) {
    const auto* text = reinterpret_cast<const char*>(item);
    switch (notice) {
      case velmor::kFinished:
        Finish(item == 0);
        break;
      case velmor::kProgress:
        ShowProgress(item, total);
        break;
      case velmor::kScanning:
      case velmor::kExamining:
        if (IsDue(lastText_, kTextInterval)) {
          ShowStatus(notice == velmor::kScanning ? IDS_DATABASE_SCANNING : IDS_DATABASE_EXAMINING, text);
        }
        break;
      case velmor::kWorking:
        ShowStatus(IDS_DATABASE_WORKING, text);
        break;
      case velmor::kMayScanDrive:
        if (running_) return text != nullptr && MayScanDrive(*text) ? velmor::kScanDrive : velmor::kSkipDrive;
    }
    return running_ ? velmor::kGoOn : velmor::kStop;
  }

  void ShowProgress(DWORD done, DWORD total) {
    if (done == 0) {
      SendMessageA(Item(IDC_DATABASE_PROGRESS), PBM_SETRANGE, 0, MAKELPARAM(0, 100));
      ShowItem(IDC_DATABASE_PROGRESS, true);
    } else if (total != 0 && IsDue(lastBar_, kBarInterval)) {
      SendMessageA(Item(IDC_DATABASE_PROGRESS), PBM_SETPOS, MulDiv(done, 100, total), 0);
    }
  }

  void ShowStatus(UINT activity, const char* item) const {
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    SetItemText(IDC_DATABASE_STATUS, Text(activity).append(mw::TextOf(item)));
  }

  void Finish(bool succeeded) {
    CloseDatabase();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    SetItemText(IDC_DATABASE_STATUS, succeeded ? Text(IDS_DATABASE_READY) : "");
    if (!succeeded) Ask(IDS_DATABASE_FAILED, MB_ICONEXCLAMATION);
    End(succeeded ? IDOK : IDCANCEL);
  }

  int Ask(UINT text, UINT style) const {
    return MessageBoxA(Window(), Text(text).c_str(), Text(IDS_DATABASE_CAPTION).c_str(),
                       style | MB_TOPMOST | MB_SETFOREGROUND);
  }

  void CloseDatabase() {
    if (database_ != nullptr) library_.close(std::exchange(database_, nullptr));
  }

  const CoreLibrary& library_;
  velmor::Database* database_ = nullptr;
  bool running_ = true;
  DWORD lastBar_ = 0;
  DWORD lastText_ = 0;
};

}  // namespace

bool RunDatabaseDialog(HWND parent, const CoreLibrary& library) {
  if (LanguageModule() == nullptr) return false;
  InitCommonControls();
  return DatabaseDialog(library).RunModal(IDD_DATABASE, parent, LanguageModule()) == IDOK;
}

}  // namespace undo
