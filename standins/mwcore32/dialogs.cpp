// Running dialogs, the label control and the status window.
#include "interfaces/mwcore32.h"
#include "support/system.h"
#include "support/window.h"

namespace {

constexpr int kNoDialog = -1;
constexpr int kStatusMargin = 24;

// Handles messages while the window lives. A quit message from elsewhere closes it and is left for the outer loop.
int RunUntilDestroyed(HWND window) {
  MSG message = {};
  while (IsWindow(window)) {
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
      const int exitCode = static_cast<int>(message.wParam);
      if (!IsWindow(window)) return exitCode;
      SendMessageA(window, WM_CLOSE, 0, 0);
      DestroyWindow(window);
      PostQuitMessage(exitCode);
      return 0;
    }
    if (!IsDialogMessageA(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  // The quit message comes only once the queue is empty.
  const bool quitPosted = !mw::PumpMessages() && GetMessageA(&message, nullptr, 0, 0) == 0;
  return quitPosted ? static_cast<int>(message.wParam) : 0;
}

int RunWindowOfOwnClass(HINSTANCE module, const char* templateName, HWND owner, LPARAM parameter) {
  const HWND window = CreateDialogParamA(module, templateName, owner, nullptr, parameter);
  if (!window) return kNoDialog;
  const HWND frame = GetWindow(window, GW_OWNER);
  const bool disabledHere = frame && !EnableWindow(frame, FALSE);
  ShowWindow(window, SW_SHOW);
  const int result = RunUntilDestroyed(window);
  if (disabledHere) {
    EnableWindow(frame, TRUE);
    SetActiveWindow(frame);
  }
  return result;
}

SIZE TextExtent(const std::string& text, HGDIOBJ font) {
  const mw::WindowDc screen(nullptr);
  const mw::Selection selected(screen.Get(), font);
  SIZE extent = {};
  GetTextExtentPoint32A(screen.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return extent;
}

}  // namespace

BOOL WINAPI InitCoreLibrary() {
  WNDCLASSA label = {};
  if (!GetClassInfoA(nullptr, "STATIC", &label)) return FALSE;
  label.lpszClassName = kLabelControlClass;
  label.hInstance = mw::ThisModule();
  label.style |= CS_GLOBALCLASS;
  return RegisterClassA(&label) || GetClassInfoA(label.hInstance, kLabelControlClass, &label);
}

void WINAPI ShowErrorBox(HWND owner, const char* text, const char* caption) {
  MessageBoxA(owner, text, caption, MB_OK | MB_ICONERROR);
}

int WINAPI RunModalDialog(HINSTANCE module, const char* templateName, HWND owner, DLGPROC procedure, LPARAM parameter) {
  if (!procedure) return RunWindowOfOwnClass(module, templateName, owner, parameter);
  return DialogBoxParamA(module, templateName, owner, procedure, parameter);
}

HWND WINAPI CreateModelessDialog(HINSTANCE module, const char* templateName, HWND owner, DLGPROC procedure) {
  return CreateDialogParamA(module, templateName, owner, procedure, 0);
}

HWND WINAPI ShowStatusWindow(HWND owner, HINSTANCE module, UINT stringId) {
  return mw::Guarded(nullptr, [&]() -> HWND {
    const std::string text = mw::LoadText(stringId, module);
    const HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    const SIZE extent = TextExtent(text, font);
    const HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW, "STATIC", text.c_str(),
                                        WS_POPUP | SS_CENTER | SS_CENTERIMAGE, 0, 0, extent.cx + 2 * kStatusMargin,
                                        extent.cy + 2 * kStatusMargin, owner, nullptr, module, nullptr);
    if (!window) return nullptr;
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    mw::CenterWindow(window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    return window;
  });
}

void WINAPI CloseStatusWindow(HWND window) { DestroyWindow(window); }
