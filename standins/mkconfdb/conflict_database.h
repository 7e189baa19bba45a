// Writes conflict databases.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The database for lines "key=value" in plain text, in which "{path}" stands for that file's checksum.
// Nothing when a line has no "=" or names a file that is not there.
std::optional<std::string> MakeConflictDatabase(std::string_view entries);
