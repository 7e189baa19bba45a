// A page's controls by their names, and their state while the page does something lengthy.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace mw {

// These skip a control that the page does not have.
void EnableControl(HWND page, const char* name, bool enable);
void ShowControl(HWND page, const char* name, bool show);

// Sets the text of a control and paints it at once, together with the page behind it.
void SetControlText(HWND control, const std::string& text);

// While it lives, the title bar and the `disabled` controls cannot be used, and the cancel button "canBtn" is shown in
// place of the `starter`.
class BusyControls {
 public:
  BusyControls(HWND page, const char* starter, std::vector<const char*> disabled);
  BusyControls(const BusyControls&) = delete;
  BusyControls& operator=(const BusyControls&) = delete;
  ~BusyControls();

 private:
  void Apply(bool busy) const;

  HWND page_;
  const char* starter_;
  std::vector<const char*> disabled_;
};

}  // namespace mw
