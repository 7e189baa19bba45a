// The dialog that brings the file database up to date, or offers to make it.
#pragma once

#include "undo/engine/filedb/core_library.h"

namespace undo {

/// Whether the database is ready afterwards.
bool RunDatabaseDialog(HWND parent, const CoreLibrary& library);

}  // namespace undo
