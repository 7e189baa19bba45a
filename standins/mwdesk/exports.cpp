// The property sheet of the monitors.
#include <windows.h>

#include <commctrl.h>

#include "interfaces/agent_libraries.h"
#include "standins/mwdesk/pages.h"
#include "support/system.h"

namespace mwdesk {
namespace {

constexpr char kTitle[] = "Mendwell Properties";

HWND openSheet = nullptr;

bool OnPageMessage(HWND window, SettingsPage& page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) page.Load(window);
  if (message == WM_COMMAND) page.OnCommand(window, LOWORD(wParam), HIWORD(wParam));
  if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != static_cast<UINT>(PSN_APPLY))
    return message == WM_INITDIALOG;

  const bool saved = page.Save(window);
  if (!saved) MessageBoxA(window, "The settings could not be saved.", kTitle, MB_ICONERROR);
  SetWindowLongA(window, DWL_MSGRESULT, saved ? PSNRET_NOERROR : PSNRET_INVALID);
  return true;
}

INT_PTR CALLBACK PageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongA(window, DWL_USER, reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
    openSheet = GetParent(window);
  }
  auto* page = reinterpret_cast<SettingsPage*>(GetWindowLongA(window, DWL_USER));
  return page && mw::Guarded(false, [&] { return OnPageMessage(window, *page, message, wParam, lParam); });
}

// A number that names no page gives the first.
int ShowSheet(HWND owner, int number) {
  const auto pages = MakePages();
  UINT first = 0;
  for (UINT i = 0; i < pages.size(); ++i) first = pages[i]->number == number ? i : first;
  if (IsWindow(openSheet)) {
    SendMessageA(openSheet, PSM_SETCURSEL, first, 0);
    return SetForegroundWindow(openSheet);
  }

  std::vector<HPROPSHEETPAGE> handles;
  for (const auto& page : pages) {
    PROPSHEETPAGEA description{.dwSize = PROPSHEETPAGEA_V1_SIZE, .hInstance = mw::ThisModule()};
    description.pszTemplate = MAKEINTRESOURCEA(page->dialogId);
    description.pfnDlgProc = PageProcedure;
    description.lParam = reinterpret_cast<LPARAM>(page.get());
    handles.push_back(CreatePropertySheetPageA(&description));
  }
  PROPSHEETHEADERA sheet{.dwSize = PROPSHEETHEADERA_V1_SIZE, .dwFlags = PSH_NOAPPLYNOW, .hwndParent = owner};
  sheet.pszCaption = kTitle;
  sheet.nPages = handles.size();
  sheet.nStartPage = first;
  sheet.phpage = handles.data();
  InitCommonControls();
  return PropertySheetA(&sheet) >= 0;
}

}  // namespace
}  // namespace mwdesk

int WINAPI LaunchPropertyDialog(HWND owner, int /*caller*/, int page) {
  return mw::Guarded(0, [&] { return mwdesk::ShowSheet(owner, page); });
}
