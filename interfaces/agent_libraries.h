// The small outside libraries that the agents load by name.
#pragma once

#include <windows.h>

extern "C" {

// MWEXPL32.DLL. Nonzero when it has copied the shortcut's target.
BOOL WINAPI GetShortCutPath(HWND owner, const char* shortcut, char* target, int size, DWORD, DWORD, DWORD);

// tplncher.dll. Runs the update of the product.
int WINAPI UpdateMendwell(int reserved);

// MWDESK.DLL. Shows the property sheet at a page until it is closed. The first number is the caller's kind.
int WINAPI LaunchPropertyDialog(HWND owner, int caller, int page);

// mwmonhkw.dll. The hook sends the event monitor one launch notice for each program that starts.
void WINAPI SetHHook(HHOOK hook);
LRESULT CALLBACK CBTProc(int code, WPARAM wParam, LPARAM lParam);
}

namespace launch_hook {

// The event monitor's answers to a launch notice. Only for a program that the monitor has started the install
// monitor for does the hook hold it, until it is watched; any other goes on at once.
inline constexpr LRESULT kNoticeTaken = 1;
inline constexpr LRESULT kWatchStarted = 2;

}  // namespace launch_hook
