// The undo page's notification entry.
#include "common/dllog/dllog.h"
#include "pages/shared/page.h"
#include "pages/undopage/undo_page.h"
#include "support/handle.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr int kRedo = 101;
constexpr int kUndo = 102;
constexpr int kRemove = 103;

const mw::Handle logFile(OpenTheFile("UndoTrail.log"));
UndoPage undoPage;

void WINAPI OnListNotice(HWND, int code) {
  if (code == kListSelectionChanged) undoPage.UpdateButtons();
}

void TraceOutcome(const char* operation, bool succeeded) {
  const char* outcome = succeeded ? "succeeded!" : "failed.\n";
  OutputDebugStringA(mw::Format("[Undo/Redo] %sSelectedOperation %s", operation, outcome).c_str());
}

void OnCommand(HWND page, int command) {
  switch (command) {
    case AF_OCX_ACTIVATE:
      if (!undoPage.Activate(page, OnListNotice)) OutputDebugStringA("[Undo/Redo] CreateUndoList failed.\n");
      break;
    case AF_OCX_DEACTIVATE:
      undoPage.Deactivate();
      break;
    case kRedo:
      TraceOutcome("Redo", undoPage.Redo());
      break;
    case kUndo:
      TraceOutcome("Undo", undoPage.Undo());
      break;
    case kRemove:
      TraceOutcome("Remove", undoPage.Remove());
      break;
  }
}

}  // namespace

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  mw::Guarded([&] { OnCommand(page, mw::PageCommand(message, wParam)); });
  return 0;
}
