// Gives the frame the keyboard handling of a dialog.
#include "standins/halostage/keyboard.h"

#include "interfaces/halostage.h"

namespace mw::halostage {
namespace {

const Keyboard* current = nullptr;

bool FocusIs(UINT kind) { return (SendMessageA(GetFocus(), WM_GETDLGCODE, 0, 0) & kind) != 0; }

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

bool Keyboard::Handle(MSG& message) const {
  const HWND frame = frame_.Window();
  if (message.hwnd != frame && !IsChild(frame, message.hwnd)) return false;
  frame_.RepairFocus();
  // A window without a focused control gets plain keys as system keys; Alt shows in the context bit.
  const bool withAlt = HIWORD(message.lParam) & KF_ALTDOWN;
  const bool isKeyDown = message.message == WM_KEYDOWN || (message.message == WM_SYSKEYDOWN && !withAlt);
  if (isKeyDown && OnKeyDown(message.wParam)) return true;
  // Only Alt and a letter presses a button: a stray letter must not start a fix.
  return message.message == WM_SYSCHAR && withAlt && IsDialogMessageA(frame, &message);
}

bool Keyboard::OnKeyDown(WPARAM key) const {
  switch (key) {
    case VK_TAB:
      MoveFocus(GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_ESCAPE:
      pressFlagged_(&ControlSpec::isCancel);
      return true;
    case VK_RETURN:
      if (FocusIs(DLGC_WANTALLKEYS)) return false;
      if (FocusIsPushButton()) {
        SendMessageA(GetFocus(), BM_CLICK, 0, 0);
      } else {
        pressFlagged_(&ControlSpec::isDefault);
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
