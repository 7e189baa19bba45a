// The folders whose files many programs share, and telling whether a path lies in one of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mw {

// The Windows folder, the system folder, and the Windows folder's "SYSTEM" and "SYSTEM32" (on Windows NT the 16-bit
// and the 32-bit system folder), with long names.
std::vector<std::string> SystemFolders();

// Whether the file lies directly in one of them, however the path names it: by long or 8.3 names, in any case, with
// "\" or "/".
bool LiesInSystemFolder(std::string_view path);

}  // namespace mw
