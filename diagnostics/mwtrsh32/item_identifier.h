// What Windows 9x keeps in the identifier of a recycle-bin item. Free of Win32.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mw::trash {

struct DeletedFile {
  uint32_t size;
  char drive;                // in upper case
  std::string formerFolder;  // ends in a backslash only when it is a root
};

// Takes the identifier with its length word, and reads nothing beyond it. Nothing when it has another shape.
std::optional<DeletedFile> ReadItemIdentifier(std::string_view identifier);

}  // namespace mw::trash
