// The dialog that lists the other programs which use a file.
#pragma once

#include <windows.h>

#include <string>

#include "undo/engine/store/dif_file.h"

namespace undo {

void ShowLinkedPrograms(HWND parent, HMODULE resources, const std::string& path, DifFile& changes);

}  // namespace undo
