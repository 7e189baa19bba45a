// InstWatch's hidden window, with the tray icon and the progress bar that belong to it.
#pragma once

#include "standins/instwatch/recording.h"
#include "support/window.h"

namespace instwatch {

class ProgressDialog : public mw::Dialog {
 public:
  // `stage` is the identifier of a text; 0 hides the dialog.
  void Show(UINT stage, DWORD percent);
};

class MonitorWindow : public mw::CustomWindow {
 public:
  explicit MonitorWindow(const Options& options);

  // Records on a second thread, and handles messages until that is done. Nothing when either cannot be made.
  std::optional<Outcome> Record();

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(int command);
  LRESULT AnswerQuery(bool isForwarded, DWORD processId) const;
  void ShowMenu() const;
  void UpdateIcon(DWORD action) const;

  const Options& options_;
  Recording recording_;
  mw::Handle worker_;
  ProgressDialog progress_;
  bool isPaused_ = false;
};

}  // namespace instwatch
