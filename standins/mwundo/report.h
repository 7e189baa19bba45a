// What mwundo tells the user, in its window and on the command line alike. Lines end in "\n".
#pragma once

#include <string>
#include <vector>

#include "standins/mwundo/undo_job.h"

namespace mwundo {

// The installation's description and when it was recorded, on two lines.
std::string Heading(const UndoJob& job);
std::string RecordedAt(const ArchiveHeader& header);

// One line for each change.
std::string Listing(const std::vector<Change>& changes);

// What the undo would do, followed by the Warnings.
std::string Proposal(const std::vector<Change>& changes);

// The changes that need attention, each with the reason; empty when there are none.
std::string Warnings(const std::vector<Change>& changes);

// The program modules of the Windows and system folders that the undo would delete or set back, although nothing
// tells whether other programs use them; empty when there are none.
std::string SystemFileWarnings(const std::vector<Change>& changes);

// What was done, what was left alone, what failed, and whether a restart is needed.
std::string Outcome(const Result& result, const std::vector<Change>& changes);

// What the install monitor has noted that it could not record, after an empty line; usually nothing.
std::string Unrecorded(const UndoJob& job);

std::string UnusableArchive(const std::string& archive);

// The text as an edit control wants it.
std::string ForEditControl(const std::string& text);

}  // namespace mwundo
