// faultlist: the list box of the problems that a check-up has found, which also fixes and ignores them.
#pragma once

#include <windows.h>

#include <memory>

#include "pages/faultlist/problem_struct.h"

#ifdef faultlist_EXPORTS
#define FAULTLIST_MEMBER __declspec(dllexport)
#else
#define FAULTLIST_MEMBER
#endif

// Every module that includes this header compiles these members, and exports them again.
#define FAULTLIST_ACCESSOR __declspec(dllexport)

class ProblemRows;

// The list's notifications reach the page, the parent of its parent window, as the commands kListSelectionChanged and
// kListDoubleClick. Failures are traced and logged. The object must outlive a fix, which may pump messages.
class FaultList {
 public:
  // Makes an empty list box that fills the parent. Throws a const char* that says what is missing.
  FAULTLIST_MEMBER FaultList(void* parentWindow, unsigned long problemActionPackage, MwProblemMgr* manager,
                             MwProblemList* list, bool showDetails);
  FaultList(const FaultList&) = delete;
  FaultList& operator=(const FaultList&) = delete;
  // Leaves the parent as it was before.
  FAULTLIST_MEMBER ~FaultList();

  FAULTLIST_ACCESSOR HWND GetListBoxHWnd() const { return listBox_; }
  FAULTLIST_ACCESSOR HWND GetListBoxParentHWnd() const { return parent_; }
  FAULTLIST_ACCESSOR unsigned long GetProblemActionPackageHandle() const { return package_; }
  FAULTLIST_ACCESSOR MwProblemList* GetProblemList() const { return problemList_; }
  FAULTLIST_ACCESSOR MwProblemMgr* GetProblemManager() const { return problemManager_; }

  // Appends the problems of a level, and selects row 0 if there were any.
  FAULTLIST_MEMBER bool PopulateProblemList(MwProblemSeverityLevel level);
  // Replaces the rows by what is not fixed yet: critical problems, potential ones, then tips.
  FAULTLIST_MEMBER bool PopulateWithRemaining();
  FAULTLIST_MEMBER bool RemoveAllItems();
  FAULTLIST_MEMBER bool RemoveItem(int index);

  // Always true.
  FAULTLIST_MEMBER bool SelectProblem(int index);
  // The row with the same problem and detail. Without one the selection stays.
  FAULTLIST_MEMBER bool SelectProblem(ProblemStruct row);

  // The rows of details count too.
  FAULTLIST_MEMBER int GetNumberOfProblemsListed();
  // -1 when no row is selected.
  FAULTLIST_MEMBER int GetSelectedProblemIndex();
  // The row stays the list's.
  FAULTLIST_MEMBER bool GetProblemDataByIndex(int index, ProblemStruct** out) const;
  FAULTLIST_MEMBER bool GetSelectedProblemData(ProblemStruct** out) const;

  // About the detail in a detail's row, else about the problem; false when no row is selected.
  FAULTLIST_MEMBER bool IsSelectedProblemFixed() const;
  FAULTLIST_MEMBER bool IsSelectedProblemAutoFixable() const;
  FAULTLIST_MEMBER bool IsSelectedProblemFixable() const;
  FAULTLIST_MEMBER bool IsSelectedProblemIgnored() const;

  // *reboot tells whether the fix needs a restart.
  FAULTLIST_MEMBER bool FixProblem(const ProblemStruct& row, bool* reboot);
  FAULTLIST_MEMBER bool FixSelectedProblem(bool* reboot);
  // Fixes row after row, with progress in the host's status area, until the service manager is asked to cancel. Pumps
  // messages after each row. True when all rows are fixed.
  FAULTLIST_MEMBER bool FixAllProblems();
  FAULTLIST_MEMBER bool IgnoreSelectedProblem();

  FAULTLIST_MEMBER bool SizeListBoxToParent();
  // Paints the list at once; 0 when there is no list box.
  FAULTLIST_MEMBER int UpdateWindow();

 private:
  bool InsertProblem(const ProblemStruct& row, bool withFixedDetails);
  bool InsertDetails(MwProblem& problem, bool withFixed);
  bool IsSelected(int (MwProblem::*problemQuestion)(), int (MwProblemDetail::*detailQuestion)()) const;

  HWND parent_;
  unsigned long package_;
  bool showDetails_;
  HWND listBox_ = nullptr;
  MwProblemList* problemList_;
  MwProblemMgr* problemManager_;
  std::unique_ptr<ProblemRows> rows_;
};

// The size of the buffers below. A longer text is cut.
inline constexpr size_t kProblemTextSize = 1024;

extern "C" {

// The title, if the problem has one, a blank and the description. False without a description.
bool WINAPI GetProblemTitleAndDescription(MwProblem* problem, char* out);
bool WINAPI GetDetailDescription(MwProblemDetail* detail, char* out);
}
