// The engine's side of the change-monitor client, which is loaded at the first start and never unloaded.
#pragma once

#include "undo/engine/monitor/session.h"

namespace undo {

/// Has the client launch or attach to the session's program. Its final notice becomes an event of `handle`.
/// Returns a result of IMonitor_Begin.
DWORD StartClient(Session& session, MonitorHandle* handle);

bool PauseClient(const Session& session);
bool ResumeClient(const Session& session);

/// Has the client write its log, and reports that unless the session is aborted. Only the first call does anything.
void StopClient(Session& session);

/// As IMonitor_IsMonitoring.
DWORD AskClientAbout(DWORD processId);

}  // namespace undo
