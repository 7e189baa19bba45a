// Keeps the entries that cannot become a file out of an archive, so that the rest can still be unpacked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zipfilter {

// Whether an entry's name makes no file below `destination`: a part "." or "..", an empty part, a character that no
// file name may hold, or a path too long for the system.
bool CannotBeFile(std::string_view name, std::string_view destination, bool keepFolders);

// Whether a list of names and wildcard patterns, separated by blanks, takes the entry, as the unzip does: case does not
// matter, and a pattern's folder takes the folders below it too.
bool Selects(std::string_view members, std::string_view name);

struct Filtered {
  std::string archive;             // the archive without the dropped entries
  std::vector<std::string> names;  // of the dropped entries, in their order in the archive
};

// Nothing when the archive drops nothing, or is not a plain ZIP file, and then goes to the unzip as it is.
std::optional<Filtered> DropEntries(std::string_view archive, std::string_view destination, bool keepFolders);

}  // namespace zipfilter
