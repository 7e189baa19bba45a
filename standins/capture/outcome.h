// Works out what has changed, by comparing a finished journal with the disk.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "interfaces/watchsrv.h"
#include "standins/capture/journal.h"

namespace capture {

struct Outcome {
  std::deque<watchsrv::ChangeRecord> changes;  // sorted by path, so a folder comes before what is in it
  std::vector<std::string> unrecorded;         // a sentence for each thing that `changes` lacks
};

// Needs the journal's lock. Deletes the earlier versions that no change refers to.
Outcome WorkOutOutcome(Journal& journal);

}  // namespace capture
