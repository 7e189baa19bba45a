// Records what a setup has left for the next start of Windows, when nobody is watching: the files that were in use.
#pragma once

#include "undo/engine/monitor/session.h"
#include "undo/engine/store/dif_file.h"

namespace undo {

/// Adds the moves and deletions that have been scheduled since the monitoring began to `main`, as if they had been
/// carried out, and saves the files that they will destroy in the work folder, under numbers above `backupShift`.
void RecordScheduledChanges(const Session& session, DWORD backupShift, DifFile& main);

}  // namespace undo
