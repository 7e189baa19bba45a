// Asks before a problem is ignored.
#include "problems/fixes/mwdiag32/ignore_dialog.h"

#include "interfaces/mwcore32.h"
#include "interfaces/mwutil32.h"
#include "problems/fixes/dialog_position/dialog_position.h"
#include "problems/fixes/mwdiag32/resource.h"
#include "problems/model/asking.h"
#include "support/handle.h"
#include "support/path.h"
#include "support/system.h"

namespace {

constexpr char kPositionKey[] = "MW_DIAG";

struct Question {
  MwSolutionListBox& solutions;
  bool canReactivate;
};

// Without this library the user would have no way back.
mw::Module LoadIgnoreListLibrary() {
  const std::string path = mw::JoinPath(mw::ModuleFolder(mw::ThisModule()), "MWLMA32.DLL");
  const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  mw::Module library(LoadLibraryA(path.c_str()));
  SetErrorMode(errorMode);
  const auto has = [&](const char* name) { return mw::FindExport<void()>(library.Get(), name); };
  if (!has("lmaBrowse") || !has("lmaCount")) library.Reset();
  return library;
}

void OnInit(HWND dialog, const Question& question) {
  SendDlgItemMessageA(dialog, IDC_PRODUCT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(GetProductIcon(nullptr)), 0);
  const auto description = AskText(question.solutions, &MwSolutionListBox::GetDescription);
  SetDlgItemTextA(dialog, IDC_IGNORED_TEXT, description.value_or("").c_str());
  EnableWindow(GetDlgItem(dialog, IDOK), question.canReactivate);
  RestoreDialogPosition(dialog, kPositionKey);
}

void OnCommand(HWND dialog, const Question& question, int id) {
  if (id != IDOK && id != IDCANCEL) return;
  SaveDialogPosition(dialog, kPositionKey);
  if (id == IDCANCEL || (question.canReactivate && question.solutions.SetIgnore(1))) EndDialog(dialog, id);
}

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongA(dialog, DWL_USER, lParam);
  const auto* question = reinterpret_cast<const Question*>(GetWindowLongA(dialog, DWL_USER));
  if (!question) return FALSE;
  mw::Guarded([&] {
    if (message == WM_INITDIALOG) OnInit(dialog, *question);
    if (message == WM_COMMAND) OnCommand(dialog, *question, LOWORD(wParam));
  });
  return message == WM_INITDIALOG || message == WM_COMMAND;
}

}  // namespace

bool AskToIgnore(HWND owner, MwSolutionListBox& solutions) {
  const mw::Module library = LoadIgnoreListLibrary();
  const Question question = {solutions, static_cast<bool>(library)};
  const auto parameter = reinterpret_cast<LPARAM>(&question);
  return RunModalDialog(mw::ThisModule(), "LeaveMeAloneDlg", owner, Procedure, parameter) == IDOK;
}
