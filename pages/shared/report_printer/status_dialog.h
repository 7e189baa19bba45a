// The window in which a running print can be cancelled.
#pragma once

#include <windows.h>

namespace mw {

// Shows the dialog and keeps the owner disabled for as long as it lives. A module has one at a time.
class PrintStatusDialog {
 public:
  PrintStatusDialog(HWND owner, HINSTANCE resources);
  PrintStatusDialog(const PrintStatusDialog&) = delete;
  PrintStatusDialog& operator=(const PrintStatusDialog&) = delete;
  ~PrintStatusDialog();

  // The printer's abort procedure: handles the waiting messages, and answers FALSE once the user has cancelled.
  static BOOL CALLBACK KeepPrinting(HDC printer, int error);

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Close();

  static inline PrintStatusDialog* current_ = nullptr;

  HWND owner_;
  HWND window_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace mw
