// Message boxes, of the test's own process and of any other. One that no test expects is closed, and fails the test.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "testkit/desktop.h"

namespace mw::test {

struct Box {
  std::string title;
  std::string text;
};

// While it lives, message boxes are recorded and answered: with the given buttons in turn, the last for all the rest.
//   ExpectBoxes boxes({IDYES, IDOK});
//   CHECK(CallThatAsks() == 1);
//   CHECK(boxes.Next().text == "...");
class ExpectBoxes {
 public:
  explicit ExpectBoxes(std::vector<int> answers = {IDOK});
  ExpectBoxes(const ExpectBoxes&) = delete;
  ExpectBoxes& operator=(const ExpectBoxes&) = delete;
  ~ExpectBoxes();

  // The boxes in order; waits for one that has not come yet, and fails the test when it does not.
  Box Next();
  std::vector<Box> Seen() const;

 private:
  friend class BoxWatch;
  int Record(const Box& box);

  std::vector<int> answers_;
  std::vector<Box> seen_;
  size_t taken_ = 0;
  ExpectBoxes* outer_;
};

// As an answer: the box is recorded and stays open, for a test that works it through WaitForWindow.
inline constexpr int kLeaveOpen = 0;

// For the kit's main function.
void WatchForBoxes();
bool SawUnexpectedBox();

}  // namespace mw::test
