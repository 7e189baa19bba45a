// Keeping the host's title-bar buttons disabled while a page works.
#pragma once

#include <windows.h>

namespace mw {

// Notes the buttons' states on the page window and disables them. While a save is in force a second one does nothing.
void SaveTitleBar(HWND page);

// Gives the buttons their saved states and forgets those. Does nothing when none are saved.
void RestoreTitleBar(HWND page);

}  // namespace mw
