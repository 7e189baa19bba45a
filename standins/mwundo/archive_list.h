// The window that lists the undo archives of a folder and opens the one that the user chooses.
#pragma once

namespace mwundo {

// Starts with the folder in which the install monitor puts its archives unless it is told otherwise.
void ShowArchiveList();

}  // namespace mwundo
