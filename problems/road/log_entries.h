// The entries of the problem manager's log of fixes.
#pragma once

#include <vector>

#include "interfaces/mwprbmgr.h"

// The oldest first.
inline std::vector<MwLogEntry*> LogEntries() {
  MwProblemLog* log = nullptr;
  MwItemList* entries = nullptr;
  if (!CreateProblemMgr()->GetProblemLog(&log) || !log->GetEntries(&entries)) return {};
  return ItemsOf<MwLogEntry>(*entries);
}
