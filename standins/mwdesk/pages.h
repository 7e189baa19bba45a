// The pages of the property sheet.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

namespace mwdesk {

// Its members are called with its dialog, which exists only once the page has been shown.
class SettingsPage {
 public:
  SettingsPage(UINT dialogId, int number) : dialogId(dialogId), number(number) {}
  virtual ~SettingsPage() = default;

  virtual void Load(HWND page) = 0;
  virtual void OnCommand(HWND /*page*/, int /*id*/, int /*notification*/) {}

  // Also tells a monitor that is running.
  virtual bool Save(HWND page) = 0;

  const UINT dialogId;
  const int number;  // by which callers ask for it
};

std::vector<std::unique_ptr<SettingsPage>> MakePages();

}  // namespace mwdesk
