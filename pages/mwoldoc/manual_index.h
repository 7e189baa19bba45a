// The index of the PC maker's manuals.
#pragma once

#include <windows.h>

namespace mw {

// Writes a page with a link for each manual in the folder TLDocs of the current folder, and has the host show it.
void ShowManualIndex(HWND page);

}  // namespace mw
