// The two registry snapshots around an install monitoring.
#pragma once

#include "undo/engine/monitor/session.h"

namespace undo {

/// False when the caller cancelled it. Any other failure is kept in the session, and reported after the monitoring.
bool TakeFirstSnapshot(Session& session);

/// Takes the second snapshot and leaves the differences as a change log in the work folder, or reports that the
/// registry's changes are not recorded.
void LogRegistryChanges(const Session& session);

void DeleteSnapshots(const Session& session);

}  // namespace undo
