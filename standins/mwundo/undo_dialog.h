// The window of one archive: its analysis, the undo with its progress, and the outcome.
#pragma once

#include <string>

#include "standins/mwundo/undo_job.h"

namespace mwundo {

// Closing the window before the undo has begun counts as done.
ExitCode ShowArchive(HWND owner, const std::string& archive);

// Gives a dialog the program's icon.
void SetProgramIcon(HWND dialog);

}  // namespace mwundo
