// The problem report.
#pragma once

#include <string>

#include "interfaces/mwprbmgr.h"

// All problems of the check-up with their details, level by level, as the report printer takes them.
std::string ProblemReport(MwProblemMgr& manager);
