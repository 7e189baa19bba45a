// Dialogs and windows as objects, and the small things that every window needs.
#pragma once

#include <windows.h>

#include <string>

#include "support/system.h"

namespace mw {

std::string WindowText(HWND window);

// Over its owner where that is visible, otherwise on the screen.
void CenterWindow(HWND window);

// Whether a window placed at `place` can be taken by its caption: the point a scroll bar's width and a caption's height
// into it lies on the desktop. A place saved on a larger screen, or under another resolution, may not.
bool CanTakeHoldAt(POINT place);

// Handles what is waiting in the thread's queue. False when that was WM_QUIT, which stays for the main loop.
bool PumpMessages(HWND modelessDialog = nullptr);

// Waits for the object to be signalled while handling the thread's messages, so that other programs and the system
// get their answers meanwhile. False when WM_QUIT came first, which stays for the main loop.
bool WaitHandlingMessages(HANDLE object, HWND modelessDialog = nullptr);

// Handles messages until WM_QUIT, and gives its exit code.
int RunMessageLoop(HWND modelessDialog = nullptr);

// A dialog from a resource. A modeless one is destroyed with its object.
class Dialog {
 public:
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // The result given to End, or -1 when the dialog could not be made.
  INT_PTR RunModal(UINT id, HWND owner, HMODULE module = ThisModule());
  INT_PTR RunModal(const char* name, HWND owner, HMODULE module = ThisModule());
  bool CreateModeless(UINT id, HWND owner, HMODULE module = ThisModule());

  // Null before and after the dialog's life.
  HWND Window() const { return window_; }

 protected:
  Dialog() = default;
  virtual ~Dialog();

  // Returns whether the first control gets the focus.
  virtual bool OnInit() { return true; }

  // Unless it is overridden, OK and Cancel end the dialog with their identifiers.
  virtual void OnCommand(int id, int notification);

  // Sees every message first, and answers as a dialog procedure does: FALSE leaves it to the two members above.
  virtual INT_PTR OnMessage(UINT /*message*/, WPARAM, LPARAM) { return FALSE; }

  // Ends a modal dialog, and destroys a modeless one.
  void End(INT_PTR result);

  HWND Item(int id) const { return GetDlgItem(window_, id); }
  std::string ItemText(int id) const { return WindowText(Item(id)); }
  void SetItemText(int id, const std::string& text) const { SetDlgItemTextA(window_, id, text.c_str()); }
  void EnableItem(int id, bool enabled) const { EnableWindow(Item(id), enabled); }
  void ShowItem(int id, bool shown) const { ShowWindow(Item(id), shown ? SW_SHOW : SW_HIDE); }
  bool IsChecked(int id) const { return IsDlgButtonChecked(window_, id) == BST_CHECKED; }
  void SetChecked(int id, bool checked) const { CheckDlgButton(window_, id, checked ? BST_CHECKED : BST_UNCHECKED); }

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  bool modal_ = false;
};

// A window of a class of our own. It is destroyed with its object.
class CustomWindow {
 public:
  CustomWindow(const CustomWindow&) = delete;
  CustomWindow& operator=(const CustomWindow&) = delete;

  // Null before and after the window's life.
  HWND Window() const { return window_; }

 protected:
  struct Creation {
    const char* className;
    std::string title;
    DWORD style = WS_OVERLAPPED;
    DWORD extendedStyle = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    HWND parent = nullptr;
    int id = 0;  // of a child
    UINT classStyle = 0;
    HICON icon = nullptr;
    HBRUSH background = nullptr;
  };

  CustomWindow() = default;
  virtual ~CustomWindow();

  // Registers the class when it is new.
  bool Create(const Creation& creation);

  // An override passes on to this what it does not handle.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  std::string className_;
};

// The device context of a window's client area, or of the screen.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() { ReleaseDC(window_, dc_); }

  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Keeps a font, pen, brush or bitmap selected for the scope.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

class WaitCursor {
 public:
  WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() { SetCursor(previous_); }

 private:
  HCURSOR previous_;
};

}  // namespace mw
