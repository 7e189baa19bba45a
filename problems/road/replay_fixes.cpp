// "replay_fixes undo" or "replay_fixes redo": works through the log of fixes in a process that has made none of them.
#include <algorithm>

#include "problems/road/log_entries.h"
#include "support/command_line.h"

int main() {
  const bool undo = mw::OwnArguments().at(0) == "undo";
  std::vector<MwLogEntry*> entries = LogEntries();
  if (undo) std::ranges::reverse(entries);
  const auto replay = [&](MwLogEntry* entry) { return (undo ? entry->Undo(nullptr) : entry->Redo(nullptr)) == 1; };
  return !entries.empty() && std::ranges::all_of(entries, replay) ? 0 : 1;
}
