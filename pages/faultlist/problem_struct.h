// One row of the problem list box.
#pragma once

#include "interfaces/mwprbmgr.h"

struct ProblemStruct {
  MwProblem* problem;
  MwProblemDetail* detail;       // NULL in the row of the problem itself
  int number;                    // from 1, within the problem's level or, for a detail, within its problem
  MwProblemSeverityLevel level;  // not used by a detail
};
