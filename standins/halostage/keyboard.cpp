// Gives the frame the keyboard handling of a dialog.
#include "standins/halostage/keyboard.h"

#include "interfaces/halostage.h"
#include "standins/halostage/page_window.h"

namespace mw::halostage {
namespace {

const Keyboard* current = nullptr;

bool ControlIs(HWND control, UINT kind) { return (SendMessageA(control, WM_GETDLGCODE, 0, 0) & kind) != 0; }
bool FocusIs(UINT kind) { return ControlIs(GetFocus(), kind); }

bool MarksLetter(HWND control, char letter) {
  if (ControlIs(control, DLGC_STATIC) && (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX)) return false;
  return FindNoCase(ReplaceAll(WindowText(control), "&&", ""), std::string{'&', letter}) != std::string::npos;
}

bool FocusIsPushButton() {
  return FocusIs(DLGC_BUTTON) && (GetWindowLongA(GetFocus(), GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

}  // namespace

Keyboard::Keyboard(const FrameWindow& frame, FlagPresser pressFlagged)
    : frame_(frame),
      pressFlagged_(std::move(pressFlagged)),
      hook_(SetWindowsHookExA(WH_GETMESSAGE, OnMessageTaken, nullptr, GetCurrentThreadId())) {
  current = this;
}

Keyboard::~Keyboard() {
  UnhookWindowsHookEx(hook_);
  current = nullptr;
}

LRESULT CALLBACK Keyboard::OnMessageTaken(int code, WPARAM removal, LPARAM messageAddress) {
  MSG& message = *reinterpret_cast<MSG*>(messageAddress);
  const bool isKey =
      code == HC_ACTION && (removal & PM_REMOVE) && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
  if (isKey && Guarded(false, [&] { return current->Handle(message); })) message.message = WM_NULL;
  return CallNextHookEx(current->hook_, code, removal, messageAddress);
}

bool Keyboard::Handle(const MSG& message) const {
  const HWND frame = frame_.Window();
  if (message.hwnd != frame && !IsChild(frame, message.hwnd)) return false;
  frame_.RepairFocus();
  // A window without a focused control gets plain keys as system keys; Alt shows in the context bit.
  const bool withAlt = HIWORD(message.lParam) & KF_ALTDOWN;
  const bool isKeyDown = message.message == WM_KEYDOWN || (message.message == WM_SYSKEYDOWN && !withAlt);
  if (isKeyDown && OnKeyDown(message.wParam)) return true;
  // Only Alt and a letter presses a button: a stray letter must not start a fix.
  return message.message == WM_SYSCHAR && withAlt && OnAccessKey(static_cast<char>(message.wParam));
}

bool Keyboard::OnKeyDown(WPARAM key) const {
  switch (key) {
    case VK_TAB:
      MoveFocus(GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_ESCAPE:
      pressFlagged_(&ControlDescription::isCancel);
      return true;
    case VK_RETURN:
      if (FocusIs(DLGC_WANTALLKEYS)) return false;
      if (FocusIsPushButton()) {
        SendMessageA(GetFocus(), BM_CLICK, 0, 0);
      } else {
        pressFlagged_(&ControlDescription::isDefault);
      }
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (FocusIs(DLGC_WANTARROWS)) return false;
      if (!FocusIs(DLGC_BUTTON)) return Scroll(key == VK_UP || key == VK_LEFT ? SB_LINEUP : SB_LINEDOWN);
      MoveFocus(key == VK_UP || key == VK_LEFT);
      return true;
    case VK_PRIOR:
    case VK_NEXT:
      return !FocusIs(DLGC_WANTARROWS) && Scroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN);
    default:
      return false;
  }
}

// Presses the button whose text marks the letter, or goes to the field after such a label.
bool Keyboard::OnAccessKey(char letter) const {
  const HWND page = GetDlgItem(frame_.Window(), kPageWindowId);
  for (HWND control = GetWindow(page, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    if (!IsUsable(control) || !MarksLetter(control, letter)) continue;
    const bool isButton = ControlIs(control, DLGC_BUTTON);
    SetFocus(isButton ? control : GetNextDlgTabItem(frame_.Window(), control, FALSE));
    if (isButton) SendMessageA(control, BM_CLICK, 0, 0);
    return true;
  }
  return false;
}

void Keyboard::MoveFocus(bool backwards) const {
  const HWND frame = frame_.Window();
  const bool onControl = GetWindowLongA(GetFocus(), GWL_STYLE) & WS_TABSTOP;
  if (const HWND next = GetNextDlgTabItem(frame, onControl ? GetFocus() : nullptr, backwards && onControl)) {
    SetFocus(next);
  }
}

bool Keyboard::Scroll(int request) const {
  SendDlgItemMessageA(frame_.Window(), kPageWindowId, WM_VSCROLL, request, 0);
  return true;
}

}  // namespace mw::halostage
