// A page of the check-up in the test's own process, without a host: the test sends whatever commands it likes, also
// those that the host would hold back. The check-up has found the sample problems.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "interfaces/scanhost.h"
#include "pages/shared/page.h"
#include "pages/testing/held_samples.h"

namespace mw::test {

class BarePage {
 public:
  // Loads the DLL and makes a visible, enabled placeholder for each name. The page is not activated yet.
  BarePage(const char* library, std::initializer_list<const char*> controls);
  BarePage(const BarePage&) = delete;
  BarePage& operator=(const BarePage&) = delete;
  ~BarePage();

  int Send(int command, LPARAM lParam = 0) const;

  Window Control(const char* name) const { return Window(FindDataWindow(page_, name)); }
  // The list box in a placeholder, if there is one.
  Window List(const char* name) const { return Window(GetWindow(Control(name).Get(), GW_CHILD)); }
  void DoubleClick(const char* listName) const;

  // Those of the controls that are visible and enabled, with a blank between them.
  std::string Usable(std::initializer_list<const char*> names) const;

  SampleProblems samples;
  CheckUpPersistence& persistence = CheckUpPersistence::values();

 private:
  Module library_;
  PageNotifyProc notify_;
  HWND page_;
};

}  // namespace mw::test
