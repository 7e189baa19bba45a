// A page DLL for the host's test. It notes what happens to it in C:\Work\probe.log.
#include <windows.h>

#include <windowsx.h>

#include "pages/shared/host_shell.h"
#include "pages/shared/page.h"
#include "pages/shared/progress_text.h"
#include "pages/shared/title_bar.h"
#include "support/file.h"
#include "support/text.h"
#include "support/window.h"

using namespace mw;

namespace {

enum Command { kWork = 11, kCancel = 12, kMakeList = 14 };

bool cancelled = false;

void Note(const std::string& event) {
  const std::string path = "C:\\Work\\probe.log";
  const File log = File::Open(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
  log.Seek(0, FILE_END);
  log.Write(event + " ");
}

const ScopeExit unloading([] { Note("unloaded"); });

// As a fix does: for long, and with a message loop of its own.
void Work(HWND page) {
  SaveTitleBar(page);
  BeginProgressText("Working...");
  NavigateHost(page, "start.htm");
  for (cancelled = false; !cancelled; PumpMessages()) WaitMessage();
  EndProgressText();
  RestoreTitleBar(page);
  Note("returned");
}

WNDPROC placeholderProcedure = nullptr;

// Its rows are a tenth as high as the list is wide.
LRESULT CALLBACK ListParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  RECT area{};
  GetClientRect(window, &area);
  if (message == WM_MEASUREITEM) reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = area.right / 10;
  return CallWindowProcA(placeholderProcedure, window, message, wParam, lParam);
}

void MakeList(HWND placeholder) {
  placeholderProcedure = SubclassWindow(placeholder, ListParentProcedure);
  const HWND list = CreateWindowA("ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE, 0, 0, 50, 50,
                                  placeholder, nullptr, nullptr, nullptr);
  SendMessageA(list, LB_ADDSTRING, 0, 1);
}

}  // namespace

int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  const int command = PageCommand(message, wParam);
  Note(std::to_string(command));
  if (command == AF_OCX_START) SetWindowTextA(FindDataWindow(page, "RESULT"), "Found by name");
  if (command == kWork) Work(page);
  if (command == kMakeList) MakeList(FindDataWindow(page, "Area"));
  if (command == kCancel) cancelled = true;
  return 0;
}

void RetrievePostData(char** out) { *out = DuplicateText("Probe=1"); }
