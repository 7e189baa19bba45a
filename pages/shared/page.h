// The contract between a page DLL and its host, and a page's access to its placeholder windows.
#pragma once

#include <windows.h>

#include <initializer_list>

// The commands that every page receives. A page's own buttons have positive ids.
inline constexpr int AF_OCX_START = -1;       // the page was loaded and its placeholder windows exist
inline constexpr int AF_OCX_END = -2;         // the page is going away
inline constexpr int AF_OCX_ACTIVATE = -4;    // the page is shown: find the data windows, create lists
inline constexpr int AF_OCX_DEACTIVATE = -5;  // the page is hidden: release what ACTIVATE made
inline constexpr int kListSelectionChanged = 1;
inline constexpr int kListDoubleClick = 2;
inline constexpr int kNoPageCommand = 0;

extern "C" {

// Exported by every page. Only WM_COMMAND is acted on; the answer is 0 unless the page says otherwise.
int WINAPI DLAFNotifyProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Exported by a page with a form. *out receives the form's body in a malloc block that the host frees, or NULL when
// nothing is to be posted.
void __cdecl RetrievePostData(char** out);
}

namespace mw {

using PageNotifyProc = decltype(&DLAFNotifyProc);

// How a list box tells its page of kListSelectionChanged and kListDoubleClick.
using PageListCallback = void(WINAPI*)(HWND window, int code);

// The command of a notification: the low word of wParam, signed. kNoPageCommand for any message but WM_COMMAND.
constexpr int PageCommand(UINT message, WPARAM wParam) {
  return message == WM_COMMAND ? static_cast<short>(LOWORD(wParam)) : kNoPageCommand;
}

// Registers the framework's window message; false when that fails.
bool RegisterFrameworkMessage();

// The placeholder window of the page's control `name`; NULL when `page` is no window or has no such control.
HWND FindDataWindow(HWND page, const char* name);

struct NeededWindow {
  HWND& window;
  const char* name;
  const char* complaint;
};

// Finds each in turn. At the first that is missing it traces the complaint and gives up.
bool FindDataWindows(HWND page, std::initializer_list<NeededWindow> needed);

// Enables or disables `window` and invalidates it without erasing. Does nothing when it is no window.
void EnableAndInvalidate(HWND window, BOOL enable);

}  // namespace mw
