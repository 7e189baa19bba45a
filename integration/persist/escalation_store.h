// The table of escalation records.
#pragma once

#include <forward_list>
#include <string>
#include <vector>

#include "integration/persist/persist.h"

namespace mw {

bool IsNameLookup(EscalationLookup lookup);
bool IsKeyedLookup(EscalationLookup lookup);  // by a name or a number

class EscalationStore {
 public:
  // These two throw when memory has run out, and leave the records as they were.
  void Add(const ESCALATION& record) { records_.push_back(Adopt(record)); }
  void Replace(ESCALATION& stored, const ESCALATION& record) { stored = Adopt(record); }

  // Null when nothing matches. Valid until the next addition.
  ESCALATION* Find(EscalationLookup lookup, const void* key);

  std::string ListNames(EscalationLookup lookup) const;
  const std::vector<ESCALATION>& Records() const { return records_; }

 private:
  ESCALATION Adopt(ESCALATION record);

  std::vector<ESCALATION> records_;
  // A replaced record's block stays too: the copies that were handed out still point to it.
  std::forward_list<std::vector<char>> dataBlocks_;
};

}  // namespace mw
