// The post-processing's calls of the archive engine. That is not reentrant, so each of them takes the zip lock.
// Results are the archive engine's codes.
#pragma once

#include <cstdint>

#include "undo/engine/monitor/session.h"

namespace undo {

/// Extracts a member of the session's archive into its work folder.
int16_t ExtractMember(const Session& session, const char* member);

/// Adds the same number, `shift`, to the names of all saved versions in the work folder, so that none has the name of
/// a member of the archive.
int16_t RenumberSavedVersions(const Session& session, DWORD& shift);

/// Moves every file of the work folder into the archive, with IMON_EVT_ZIPPERCENT.
int16_t PackWorkFolder(const Session& session);

}  // namespace undo
