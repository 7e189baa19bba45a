// Works the host's window as a user would, for the tests of the pages. Link hostdriver, and name the page DLLs under
// NEEDS. Whatever does not come about fails the test.
//   HostDriver host;
//   host.Follow("Undo", "Undo");
//   host.List("Undo").SelectLine(1);
//   host.Placeholder("undobtn").Click();
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/handle.h"
#include "testkit/testkit.h"

namespace mw::test {

class HostDriver {
 public:
  // Registers the suite and starts it through its launcher, on the start page or on a page of the html folder.
  explicit HostDriver(const std::string& firstPage = "");
  HostDriver(const HostDriver&) = delete;
  HostDriver& operator=(const HostDriver&) = delete;
  ~HostDriver();

  // Closes the window, and checks that the host ends well.
  void Close();

  Window Frame() const { return frame_; }
  Window Page() const;
  HANDLE Process() const { return process_.Get(); }

  // The page's TITLE.
  std::string Title() const;
  void WaitForPage(std::string_view title) const;

  // Shows a page, by its path or its name in the html folder, and waits until it has been activated.
  void Open(const std::string& page) const;

  // Presses a button or a link of the page, or else a tab, once it can be pressed. The caption has no "&". Press does
  // not wait for what that does; Follow waits for a new page of that title.
  void Press(std::string_view caption) const;
  void Follow(std::string_view caption, std::string_view title) const;

  // The page's text and the texts of its visible controls, a line each. Rows that a list draws itself are not in it.
  std::string Text() const;
  void WaitForText(std::string_view text) const;

  // The window of the page's control of that name, and the list box or edit control that the page has put into it.
  Window Placeholder(const char* name) const;
  Window List(const char* placeholder) const { return Inside(placeholder, "ListBox"); }
  Window Edit(const char* placeholder) const { return Inside(placeholder, "Edit"); }

  Window Tab(std::string_view caption) const;
  std::string Status() const;
  // Nothing while the bar is hidden.
  std::optional<int> Progress() const;

  // Types a key, while Shift or Alt is held if one is given. Focus is the control that gets the keys.
  void Key(BYTE key, BYTE held = 0) const;
  Window Focus() const;

  void Screenshot(const std::string& name) const { frame_.Screenshot(name); }

 private:
  Window Inside(const char* placeholder, const char* className) const;
  void WaitForNewPage(const Window& old) const;

  Window frame_;
  Handle process_;
};

}  // namespace mw::test
