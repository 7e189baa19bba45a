// Keeps watching a setup that goes on after a restart.
#pragma once

#include "undo/engine/monitor/session.h"
#include "undo/engine/store/dif_file.h"

namespace undo {

/// Replaces each RunOnce command that `main` records as added or changed by one that runs it under InstWatch and
/// appends to the session's archive. The new values are recorded too, so that an undo before the restart removes them.
void RewriteRunOnceCommands(const Session& session, DifFile& main);

}  // namespace undo
