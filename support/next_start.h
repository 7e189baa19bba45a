// File operations that wait for the next start of Windows, for files that are in use. NT keeps them in the registry,
// and 9x in the [rename] section of WININIT.INI. Each returns whether the operation was arranged.
#pragma once

#include <string>

namespace mw {

bool DeleteAtNextStart(const std::string& path);

// The target is replaced if it exists.
bool MoveAtNextStart(const std::string& source, const std::string& target);

// Of an empty folder. Only NT can do that.
bool RemoveFolderAtNextStart(const std::string& path);

}  // namespace mw
