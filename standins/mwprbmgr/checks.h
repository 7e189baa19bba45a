// The checks that are registered on this machine, and running one of them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/window.h"

struct RegisteredCheck {
  std::string name;
  std::string library;
  std::string entry;
  int level = 0;
};

// In the order of their names.
std::vector<RegisteredCheck> RegisteredChecks();

// Both refuse a name that is empty or holds a backslash.
bool RegisterCheck(const RegisteredCheck& check);
bool UnregisterCheck(const std::string& name);

// The hidden window to which a check sends its status texts.
class StatusWindow final : public mw::CustomWindow {
 public:
  explicit StatusWindow(std::function<void(const char* text)> show);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  std::function<void(const char* text)> show_;
};

// Lets the check fill the list in the slot. False when it cannot be bound or does not answer that it ran.
bool RunCheck(const RegisteredCheck& check, HWND statusWindow, HGLOBAL* problemList);
