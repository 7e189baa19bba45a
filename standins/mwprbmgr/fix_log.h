// The log of fixes: a folder with one file for each entry, so that adding one never rewrites the others.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "interfaces/mwprbmgr.h"
#include "standins/mwprbmgr/log_entry.h"

class FixLog final : public MwProblemLog {
 public:
  int GetEntries(MwItemList** entries) override;
  int RemoveEntry(MwLogEntry* entry) override;

  // Stores a fix of one step, and returns the entry that now ends with that step; null when it cannot be written.
  // The step joins `earlier`, which may be null, if that entry can still take it.
  LogEntry* Add(const LoggedFix& fix, LogEntry* earlier);
  // Replaces the last step of the entry by `step` and its text by `text`, or without a step takes that step out, and
  // the entry with it when it has no other. False when that cannot be written.
  bool ReplaceLast(LogEntry& entry, const std::string& text, const FixStep* step);

 private:
  bool Reload();
  LogEntry& Show(const std::string& path, const LoggedFix& fix);

  // By path and time, since a file's name can be used again. Callers keep pointers, also to removed entries.
  std::map<std::pair<std::string, uint64_t>, LogEntry> everSeen_;
  ItemList entries_{CreateMwFixedProblemList()};
};
