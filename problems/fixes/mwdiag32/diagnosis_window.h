// The Diagnosis window.
#pragma once

#include <windows.h>

#include "problems/fixes/mwsollb/mwsollb.h"
#include "support/handle.h"
#include "support/released.h"

// A process has one at a time.
class DiagnosisWindow {
 public:
  explicit DiagnosisWindow(DiagnosisRequest& request) : request_(request) { current_ = this; }
  DiagnosisWindow(const DiagnosisWindow&) = delete;
  DiagnosisWindow& operator=(const DiagnosisWindow&) = delete;
  ~DiagnosisWindow() { current_ = nullptr; }

  // Returns when the window has been closed.
  void Run(HWND owner);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void WINAPI OnListNotice(HWND window, int code);

  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate();
  void OnCommand(int id);
  void OnClose();

  void ShowProblem();
  void UpdateButtons() const;
  void Fix(int buttonId);
  void RecordChoice();
  void Focus(HWND control) const;
  HWND Item(int id) const { return GetDlgItem(window_, id); }

  static inline DiagnosisWindow* current_ = nullptr;

  DiagnosisRequest& request_;
  HWND window_ = nullptr;
  mw::Font autoFixFont_;
  mw::Released<MwSolutionListBox> solutions_;
  // A command may pump messages. No other starts meanwhile, and closing waits for its end.
  bool inCommand_ = false;
  bool closing_ = false;
};
