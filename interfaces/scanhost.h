// SCANHOST: the records of the current check-up, which the pages share, and the page that runs the check-up.
// Once a record has been asked for, the library stays loaded, so the records outlive every page.
#pragma once

#include "interfaces/mwprbmgr.h"
#include "pages/faultlist/problem_struct.h"

#ifdef scanhost_EXPORTS
#define SCANHOST_MEMBER __declspec(dllexport)
#else
#define SCANHOST_MEMBER
#endif

// Both pointers are NULL before the first check-up.
struct CheckUpState {
  SCANHOST_MEMBER static CheckUpState& values();

  MwProblemMgr* manager;
  MwProblemList* list;
};

// What the fix page lists.
enum class ViewMode : int { Critical = 1, Potential = 2, Tips = 3, CriticalAndPotential = 4, Remaining = 5 };

// Each check-up begins it anew.
struct CheckUpPersistence {
  SCANHOST_MEMBER static CheckUpPersistence& values();

  unsigned long package;  // a DlActionPkg
  ViewMode viewMode;
  ProblemStruct selected;  // what the detail page shows; its problem is NULL while there is none
};
