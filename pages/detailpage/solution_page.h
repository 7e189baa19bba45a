// A problem's causes and solutions as an HTML page.
#pragma once

#include "interfaces/mwprbmgr.h"

// Writes a new file DLT*.tmp in the temporary folder, and leaves it there.
void WriteSolutionPage(MwProblem* problem);
