// Makes folders, keys and sections agree with the risky records inside them.
#pragma once

#include "undo/engine/store/dif_file.h"

namespace undo {

/// For a record of medium or high risk: every container above it takes on that risk, and one that was to be deleted is
/// no longer selected when the record will still be there afterwards.
void AlignContainersWith(const DifRecord& record, DifFile& file);

}  // namespace undo
