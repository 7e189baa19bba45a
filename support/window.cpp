#include "support/window.h"

#include <algorithm>

namespace mw {
namespace {

void Deliver(MSG& message, HWND modelessDialog) {
  if (modelessDialog && IsDialogMessageA(modelessDialog, &message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

// Where a length begins when it is centred between two edges, and kept between two others.
LONG Centered(LONG length, LONG from, LONG to, LONG least, LONG most) {
  return std::max(least, std::min((from + to - length) / 2, most - length));
}

}  // namespace

std::string WindowText(HWND window) {
  // The messages, unlike GetWindowText, also reach the controls of another process.
  std::string text(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0) + 1, '\0');
  SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(text.find('\0'));
  return text;
}

void CenterWindow(HWND window) {
  RECT screen{}, own{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
  GetWindowRect(window, &own);
  RECT over = screen;
  const HWND owner = GetWindow(window, GW_OWNER);
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &over);

  const LONG x = Centered(own.right - own.left, over.left, over.right, screen.left, screen.right);
  const LONG y = Centered(own.bottom - own.top, over.top, over.bottom, screen.top, screen.bottom);
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CanTakeHoldAt(POINT place) {
  RECT desktop;
  if (!GetWindowRect(GetDesktopWindow(), &desktop)) return false;
  const LONGLONG x = LONGLONG{place.x} + GetSystemMetrics(SM_CXVSCROLL);
  const LONGLONG y = LONGLONG{place.y} + GetSystemMetrics(SM_CYCAPTION);
  return x >= desktop.left && x < desktop.right && y >= desktop.top && y < desktop.bottom;
}

bool PumpMessages(HWND modelessDialog) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    Deliver(message, modelessDialog);
  }
  return true;
}

bool WaitHandlingMessages(HANDLE object, HWND modelessDialog) {
  while (MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    if (!PumpMessages(modelessDialog)) return false;
  }
  return true;
}

int RunMessageLoop(HWND modelessDialog) {
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) Deliver(message, modelessDialog);
  return static_cast<int>(message.wParam);
}

Dialog::~Dialog() {
  if (!window_) return;
  SetWindowLongA(window_, DWL_USER, 0);
  DestroyWindow(window_);
}

INT_PTR Dialog::RunModal(UINT id, HWND owner, HMODULE module) { return RunModal(MAKEINTRESOURCEA(id), owner, module); }

INT_PTR Dialog::RunModal(const char* name, HWND owner, HMODULE module) {
  modal_ = true;
  return DialogBoxParamA(module, name, owner, Procedure, reinterpret_cast<LPARAM>(this));
}

bool Dialog::CreateModeless(UINT id, HWND owner, HMODULE module) {
  modal_ = false;
  return CreateDialogParamA(module, MAKEINTRESOURCEA(id), owner, Procedure, reinterpret_cast<LPARAM>(this));
}

void Dialog::OnCommand(int id, int /*notification*/) {
  if (id == IDOK || id == IDCANCEL) End(id);
}

void Dialog::End(INT_PTR result) {
  if (modal_) {
    EndDialog(window_, result);
  } else {
    DestroyWindow(window_);
  }
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongA(window, DWL_USER, lParam);
    reinterpret_cast<Dialog*>(lParam)->window_ = window;
  }
  auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongA(window, DWL_USER));
  if (!dialog) return FALSE;
  if (message == WM_NCDESTROY) {
    SetWindowLongA(window, DWL_USER, 0);
    dialog->window_ = nullptr;
    return FALSE;
  }
  return Guarded(FALSE, [&] { return dialog->Dispatch(message, wParam, lParam); });
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const INT_PTR answer = OnMessage(message, wParam, lParam)) return answer;
  if (message == WM_INITDIALOG) return OnInit();
  if (message != WM_COMMAND) return FALSE;
  OnCommand(LOWORD(wParam), HIWORD(wParam));
  return TRUE;
}

CustomWindow::~CustomWindow() {
  if (window_) {
    SetWindowLongA(window_, GWL_USERDATA, 0);
    DestroyWindow(window_);
  }
  // NT keeps the classes of a DLL that is unloaded. This fails, as it should, while the class has other windows.
  if (!className_.empty()) UnregisterClassA(className_.c_str(), ThisModule());
}

bool CustomWindow::Create(const Creation& creation) {
  const WNDCLASSA windowClass{.style = creation.classStyle,
                              .lpfnWndProc = Procedure,
                              .hInstance = ThisModule(),
                              .hIcon = creation.icon,
                              .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                              .hbrBackground = creation.background,
                              .lpszClassName = creation.className};
  RegisterClassA(&windowClass);
  className_ = creation.className;
  return CreateWindowExA(creation.extendedStyle, creation.className, creation.title.c_str(), creation.style, creation.x,
                         creation.y, creation.width, creation.height, creation.parent,
                         reinterpret_cast<HMENU>(creation.id), ThisModule(), this);
}

LRESULT CustomWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT CALLBACK CustomWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<CustomWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongA(window, GWL_USERDATA, reinterpret_cast<LONG>(created));
    created->window_ = window;
  }
  auto* object = reinterpret_cast<CustomWindow*>(GetWindowLongA(window, GWL_USERDATA));
  if (object && message == WM_NCDESTROY) object->window_ = nullptr;
  if (!object || !object->window_) return DefWindowProcA(window, message, wParam, lParam);
  return Guarded(0, [&] { return object->OnMessage(message, wParam, lParam); });
}

}  // namespace mw
