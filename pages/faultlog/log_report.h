// The log of fixes as a text for the report printer.
#pragma once

#include <string>

#include "interfaces/mwprbmgr.h"

// `entries` holds MwLogEntry objects. Each one's caption is a heading.
std::string LogReport(MwItemList& entries);
