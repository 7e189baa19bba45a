// The dialog that lists an analysed archive and lets the user choose what is undone.
#pragma once

#include "undo/engine/restore/restore_session.h"

namespace undo {

/// True when it ended with OK or Cancel.
bool ShowDetails(HWND parent, RestoreSession& session);

}  // namespace undo
