// The decision tables of the analysis: from a record and the facts about it to what its undo should be.
#pragma once

#include <windows.h>

#include "undo/engine/store/dif_record.h"

namespace undo {

/// What is true of a record's object now. "Old" is what it was before the installation, "new" what that left.
enum Fact : DWORD {
  kExists = 1 << 0,
  kLinked = 1 << 1,  // other programs use the file
  kOlderThanNew = 1 << 2,
  kNewerThanNew = 1 << 3,
  kOlderThanOld = 1 << 4,
  kNewerThanOld = 1 << 5,
  kHoldsFound = 1 << 6,  // something has appeared in the key
  kNamed = 1 << 7,       // not a key's default value
  kNotNewType = 1 << 8,
  kNotOldType = 1 << 9,
  kEqualsNew = 1 << 10,
  kEqualsOld = 1 << 11,  // of a file: its time and size
  kNotNewSize = 1 << 12,
};

/// Sets the action, risk, explanation and selection of the record's analysis. What has appeared or changed since the
/// installation is selected only with `proposesChangesSince`. Nothing is decided for drives, INI files and states that
/// the kind cannot have.
void Decide(DifRecord& record, DWORD facts, bool proposesChangesSince);

}  // namespace undo
