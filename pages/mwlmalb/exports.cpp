// The list's creator, and the page of ignored problems.
#include <new>

#include "pages/mwlmalb/lma_list_box.h"
#include "pages/shared/page.h"
#include "support/released.h"
#include "support/system.h"

namespace {

constexpr int kReactivate = 103;

mw::Released<MwLmaListBox> list;
HWND reactivateButton = nullptr;

void UpdateButton() { mw::EnableAndInvalidate(reactivateButton, list && list->IsEntrySelected()); }

void WINAPI OnListNotice(HWND, int code) {
  if (code == kListSelectionChanged) UpdateButton();
}

void Activate(HWND page) {
  list.reset();
  HWND listParent = nullptr;
  if (!mw::FindDataWindows(page, {{listParent, "IgnoredProblems", "[Problem Log] No listbox parent window found."},
                                  {reactivateButton, "rem2Btn", "[Problem Log] No Undo button window found."}})) {
    return;
  }
  list.reset(CreateMwLmaListBox());
  if (list && !(list->Create(listParent, OnListNotice) && list->Populate())) list.reset();
}

void Reactivate() {
  if (!list || !list->RemoveSelected()) return;
  list->ResetContent();
  list->Populate();
  UpdateButton();
}

}  // namespace

MwLmaListBox* WINAPI CreateMwLmaListBox() { return new (std::nothrow) LmaListBox; }

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  mw::Guarded([&] {
    const int command = mw::PageCommand(message, wParam);
    if (command == AF_OCX_ACTIVATE) Activate(page);
    if (command == AF_OCX_DEACTIVATE) list.reset();
    if (command == kReactivate) Reactivate();
  });
  return 0;
}
