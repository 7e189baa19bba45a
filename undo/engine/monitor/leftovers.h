// A recording that is ended from outside, by a kill or a power cut, leaves its work folder and the empty archive that
// it had reserved. Each recording marks its work folder as its own with a file that it holds open, so that a later one
// can tell such remains from the work of a recording that still runs: Windows closes the file when the process ends,
// and until then nobody can delete it.
#pragma once

#include "undo/engine/monitor/session.h"

namespace undo {

/// Marks the session's work folder as in use, until ReleaseWorkFolder or the end of the process.
void ClaimWorkFolder(Session& session);

/// Removes the session's own files, the mark among them, so that its work folder can be removed once it is empty.
void ReleaseWorkFolder(Session& session);

/// Removes the marked work folders beside the session's whose recordings have ended without finishing, and the empty
/// archives that they had reserved. An archive that holds anything stays as it is; a work folder without a mark, as
/// one that keeps the earlier versions of a failed packing, is left to the user.
void RemoveLeftovers(const Session& session);

}  // namespace undo
