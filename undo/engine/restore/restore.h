// Carrying out the undo of an analysed archive.
#pragma once

#include "undo/engine/restore/restore_session.h"

namespace undo {

/// As IRESTLIB_Begin, for an open session.
void Restore(RestoreSession& session, RestoreCounters& counters);

}  // namespace undo
