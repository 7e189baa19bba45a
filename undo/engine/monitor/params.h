// Checking and completing the caller's parameter block.
#pragma once

#include "undo/engine/monitor/imonitor.h"

namespace undo {

/// As IMonitor_ValidateParams.
DWORD ValidateParams(const MonitorParams& params);

/// As IMonitor_GetDefaults. Returns IMON_PARAMS_VALID, or says which of archive and work folder could not be made.
DWORD CompleteParams(MonitorParams& params);

}  // namespace undo
