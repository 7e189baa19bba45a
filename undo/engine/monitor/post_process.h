// Turns what a stopped monitoring left in its work folder into an undo archive.
#pragma once

#include "undo/engine/monitor/session.h"

namespace undo {

/// Reports through the session's events, and throws nothing.
void PostProcess(const Session& session);

}  // namespace undo
