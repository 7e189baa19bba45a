// mwsollb: the list box that shows the possible causes of one problem and, under each cause, its numbered solutions.
//
// The order of the slots is fixed. 0 means failure or "no", and is the answer of everything before Attach.
// Texts that are handed out stay the problem's.
#pragma once

#include <windows.h>

#include "interfaces/mwprbmgr.h"

// Gets the placeholder's parent and LBN_SELCHANGE or LBN_DBLCLK. It may release the list box.
using SolutionListCallback = void(WINAPI*)(HWND window, int code);

inline constexpr int kListManualSolutions = 1;  // leaves out the solutions that AutoFix may run
inline constexpr int kListAllSolutions = 2;     // as does 0

// The window property that holds the object, on the placeholder and on the list box.
inline constexpr char kSolutionListProperty[] = "MW_SOLUTION_LISTBOX";

class MwSolutionListBox {
 public:
  // Destroys the object and leaves the placeholder as it was before. Safe while Fix is pumping messages.
  virtual void Release() = 0;
  // Once: makes an empty list box that fills the placeholder. `detail` and `callback` may be NULL.
  virtual int Attach(HWND placeholder, int mode, MwProblem* problem, MwProblemDetail* detail,
                     SolutionListCallback callback) = 0;
  virtual int GetDescription(char** text) = 0;
  virtual int GetProblemId(int* id) = 0;

  // Slots 4 to 6 are about the detail, if there is one, and else about the problem.
  virtual int SetIgnore(int ignore) = 0;
  virtual int IsFixed() = 0;
  virtual int IsIgnored() = 0;

  // Slots 7 to 9 are about the selected solution. There is none while a cause is selected.
  virtual int HasFix() = 0;
  virtual int IsAutoFixAllowed() = 0;
  virtual int GetSelectedCause(MwProblemCause** cause) = 0;

  // Slot 10. The first cause at or after the line `*index`, which becomes the line after that cause. 0 at the end.
  virtual int NextCause(int* index, char** text, int* id) = 0;
  // Slot 11. The solution of the line `index + *counter`, with its whole text, and counts that line: a solution of
  // several lines comes once for each. 0 at the next cause and at the end.
  virtual int NextSolutionLine(int index, int* counter, char** text, int* id) = 0;

  // Slot 12. Runs the selected solution (see MwSolution::Fix). The two out words may be NULL.
  virtual int Fix(int automatic, int value, int* restartNeeded, int* second) = 0;
  virtual int Clear() = 0;
  // Slot 14. Adds the lines, selects the first solution and calls the callback.
  virtual int Fill() = 0;

 protected:
  ~MwSolutionListBox() = default;
};

// NULL when memory is short.
extern "C" MwSolutionListBox* WINAPI CreateMwSolutionListBox();
