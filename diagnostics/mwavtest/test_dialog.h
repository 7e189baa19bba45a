// The "Multimedia Test" dialog.
#pragma once

#include <optional>
#include <string>

#include "diagnostics/mwavtest/mwavtest.h"
#include "diagnostics/mwavtest/player.h"
#include "support/process.h"
#include "support/window.h"

namespace mw::avtest {

class TestDialog : public Dialog {
 public:
  explicit TestDialog(std::string item);

  // Answers as mwavtestDialog does.
  int Show(HWND owner);

 private:
  bool OnInit() override;
  void OnCommand(int id, int notification) override;
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  void AddVolumeControl();
  void ShowPercent() const;
  void OpenPlayer();
  void Play();
  void ShowStatus() const;
  void OnModeChange(LPARAM mode);
  void StartVolumeProgram();
  void EndVolumeProgram();
  void Finish(int result);
  RECT ScreenArea(int id) const;

  std::string item_;
  MediaKind kind_;
  bool hasMaster_;
  bool playing_ = false;
  int percent_ = 0;
  Player player_;
  Font statusFont_;
  std::optional<Process> volumeProgram_;
};

}  // namespace mw::avtest
