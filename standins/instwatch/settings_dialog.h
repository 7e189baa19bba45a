// Lets the user choose which of the known programs the event monitor has watched when they start.
#pragma once

#include <string>
#include <vector>

#include "support/window.h"

namespace instwatch {

class SettingsDialog : public mw::Dialog {
 private:
  bool OnInit() override;
  void OnCommand(int id, int notification) override;
  bool Save() const;

  std::vector<std::string> programs_;
};

}  // namespace instwatch
