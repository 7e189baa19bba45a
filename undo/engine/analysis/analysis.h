// The analysis of an undo archive: what undoing each record would do, how risky that is, and whether it is proposed.
#pragma once

#include "undo/engine/restore/restore_session.h"

namespace undo {

/// Analyses the session's difference file in place. The results are those of IRESTLIB_AnalyzeArchive.
DWORD Analyze(RestoreSession& session, DWORD& highestRisk);

}  // namespace undo
