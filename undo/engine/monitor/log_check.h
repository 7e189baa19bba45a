// Checks the records of a change log against the machine as it is now.
#pragma once

#include "undo/engine/monitor/session.h"
#include "undo/engine/store/dif_file.h"

namespace undo {

/// Merges the records of `log` that still hold into `main`. The earlier versions that the log names lie in the work
/// folder under their backup number plus `backupShift`, and are recorded under that number.
void CheckLogInto(const Session& session, const DifFile& log, DWORD backupShift, DifFile& main);

}  // namespace undo
