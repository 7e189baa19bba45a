// Setups of every age name these folders in every form, so paths are made comparable first.
#include "support/system_folders.h"

#include <algorithm>

#include "support/path.h"
#include "support/text.h"

namespace mw {
namespace {

// Absolute, with backslashes and long names, as far as the path exists.
std::string Comparable(std::string_view path) {
  const std::string withBackslashes = ReplaceAll(path, "/", "\\");
  const std::string full = FullPath(withBackslashes);
  return LongPath(full.empty() ? withBackslashes : full);
}

}  // namespace

std::vector<std::string> SystemFolders() {
  const std::string windows = Comparable(WindowsFolder());
  std::vector<std::string> folders;
  for (const std::string& folder :
       {windows, Comparable(SystemFolder()), JoinPath(windows, "SYSTEM"), JoinPath(windows, "SYSTEM32")}) {
    if (!windows.empty() && !folder.empty()) folders.push_back(folder);
  }
  return folders;
}

bool LiesInSystemFolder(std::string_view path) {
  const std::string folder(FolderOf(Comparable(path)));
  return std::ranges::any_of(SystemFolders(), [&](const std::string& system) { return SameName(folder, system); });
}

}  // namespace mw
