// The undo dialog. The engine works on the dialog's thread, which handles its messages between two records.
#include "standins/mwundo/undo_dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "standins/mwundo/report.h"
#include "standins/mwundo/resource.h"
#include "support/text.h"
#include "support/window.h"
#include "undo/engine/util/dlutil.h"

namespace mwundo {
namespace {

constexpr UINT kStartMessage = WM_APP;
constexpr DWORD kProgressInterval = 50;
constexpr char kLossQuestion[] =
    "The undo will delete or replace things that have appeared or changed since the installation. No copy of them is "
    "kept. Details lets you choose what stays.\n\nUndo anyway?";

class UndoDialog : public mw::Dialog {
 public:
  explicit UndoDialog(const std::string& archive)
      : job_(archive, [this](DWORD percent, const char* path) { return OnProgress(percent, path); }) {}

 private:
  bool OnInit() override {
    SetProgramIcon(Window());
    PostMessageA(Window(), kStartMessage, 0, 0);
    SetFocus(Item(IDCANCEL));
    return false;
  }

  INT_PTR OnMessage(UINT message, WPARAM, LPARAM) override {
    if (message != kStartMessage) return FALSE;
    ShowWindow(Window(), SW_SHOW);
    Analyze();
    return TRUE;
  }

  void OnCommand(int id, int /*notification*/) override {
    if (id == IDCANCEL) {
      cancelled_ = true;
      if (!busy_) End(code_);
    } else if (id == IDC_DETAILS && !busy_) {
      job_.ShowDetails(Window());
      Propose();
    } else if (id == IDC_UNDO && !busy_ && UserAgrees()) {
      Undo();
    }
  }

  void Analyze() {
    BeginWork("Comparing the recorded changes with this computer...");
    const bool usable = job_.Analyze(Window());
    EndWork();
    if (cancelled_) return End(kExitDone);
    SetItemText(IDC_HEADING, Heading(job_));
    if (usable) return Propose();
    Conclude(kExitUnusable, UnusableArchive(job_.Archive()));
  }

  void Propose() {
    changes_ = job_.Changes();
    SetItemText(IDC_REPORT, ForEditControl(Proposal(changes_) + Unrecorded(job_)));
    EnableItem(IDC_DETAILS, !changes_.empty());
    EnableItem(IDC_UNDO, std::ranges::any_of(changes_, &Change::selected));
  }

  bool UserAgrees() const {
    const auto isRisky = [](const Change& change) { return change.selected && change.NeedsAttention(); };
    return std::ranges::none_of(changes_, isRisky) ||
           MessageBoxA(Window(), kLossQuestion, "Mendwell Undo", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
  }

  void Undo() {
    BeginWork("Undoing the installation...");
    const Result result = job_.Undo();
    EndWork();
    Conclude(result.Code(), Outcome(result, changes_) + Unrecorded(job_));
  }

  void BeginWork(const std::string& text) {
    busy_ = true;
    SendMessageA(Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDCANCEL)), TRUE);
    EnableItem(IDC_DETAILS, false);
    EnableItem(IDC_UNDO, false);
    SetItemText(IDC_REPORT, text);
    SendMessageA(Item(IDC_PROGRESS), PBM_SETPOS, 0, 0);
    ShowItem(IDC_PROGRESS, true);
    UpdateWindow(Window());
  }

  bool OnProgress(DWORD percent, const char* path) {
    if (GetTickCount() - lastProgress_ >= kProgressInterval) {
      lastProgress_ = GetTickCount();
      SendMessageA(Item(IDC_PROGRESS), PBM_SETPOS, percent, 0);
      DLUTIL_FitFilePathToWindow(Item(IDC_STATUS), path);
      mw::PumpMessages(Window());
    }
    return !cancelled_;
  }

  void EndWork() {
    busy_ = false;
    SetItemText(IDC_STATUS, "");
    ShowItem(IDC_PROGRESS, false);
  }

  void Conclude(ExitCode code, const std::string& text) {
    code_ = code;
    SetItemText(IDC_REPORT, ForEditControl(text));
    SetItemText(IDCANCEL, "Close");
  }

  UndoJob job_;
  std::vector<Change> changes_;
  ExitCode code_ = kExitDone;
  bool busy_ = false;
  bool cancelled_ = false;
  DWORD lastProgress_ = 0;
};

}  // namespace

ExitCode ShowArchive(HWND owner, const std::string& archive) {
  const INT_PTR code = UndoDialog(archive).RunModal(IDD_UNDO, owner);
  return code >= 0 ? static_cast<ExitCode>(code) : kExitFailed;
}

void SetProgramIcon(HWND dialog) {
  const HICON icon = LoadIconA(mw::ThisModule(), MAKEINTRESOURCEA(IDI_UNDO));
  SendMessageA(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
}

}  // namespace mwundo
