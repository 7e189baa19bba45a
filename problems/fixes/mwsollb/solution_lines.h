// The window of the solution list: its lines, how they look and how they are selected.
#pragma once

#include <optional>
#include <string>

#include "problems/fixes/mwsollb/mwsollb.h"
#include "support/listbox/list_box.h"

// The heading of a cause, or one line of a solution's text.
struct SolutionLine {
  static constexpr int kFurtherLine = -1;

  MwProblemCause* cause = nullptr;
  MwSolution* solution = nullptr;
  std::string text;
  int number = 0;  // on a solution's first line, its number within the cause
};

class SolutionLines : public mw::RowList<SolutionLine> {
 public:
  // `owner` tells whether the problem is fixed or ignored.
  explicit SolutionLines(MwSolutionListBox& owner) : owner_(owner) {}

  bool Open(HWND placeholder, SolutionListCallback callback);

  // Selects a heading alone, or all the lines of a solution.
  void SelectGroup(int index) const;

  // Tells the callback, which may destroy this object.
  void OnNotify(int code) override;

 private:
  std::optional<LRESULT> OnListMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  SIZE Measure(const SolutionLine& line, HDC dc, const RECT& client) override;
  void Draw(const SolutionLine& line, const DRAWITEMSTRUCT& item) override;

  int FirstOfGroup(int index) const;
  int LastOfGroup(int index) const;
  int LineAt(LPARAM position) const;
  std::optional<int> LineForKey(WPARAM key) const;

  MwSolutionListBox& owner_;
  SolutionListCallback callback_ = nullptr;
  SIZE largestPicture_ = {};
};
