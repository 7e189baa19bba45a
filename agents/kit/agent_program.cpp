// What every agent program needs.
#include "agents/kit/agent_program.h"

#include <algorithm>

#include "support/path.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr size_t kLongestPathPart = 255;
constexpr int kMonitorsSheet = 3;

}  // namespace

bool HasSwitch(std::string_view commandLine, std::string_view wanted) {
  return std::ranges::any_of(Split(commandLine, ' '),
                             [&](std::string_view token) { return !token.empty() && EqualNoCase(token, wanted); });
}

PathParts SplitPathParts(const std::string& path) {
  const size_t folderStart = path.size() > 1 && path[1] == ':' ? 2 : 0;
  size_t nameStart = folderStart;
  size_t extensionStart = path.size();
  for (size_t at = folderStart; at < path.size(); ++at) {
    if (IsDBCSLeadByte(path[at])) {
      ++at;  // its trail byte may look like a backslash
    } else if (path[at] == '\\' || path[at] == '/') {
      nameStart = at + 1;
      extensionStart = path.size();
    } else if (path[at] == '.') {
      extensionStart = at;
    }
  }
  const auto part = [&](size_t from, size_t to) { return path.substr(from, std::min(to - from, kLongestPathPart)); };
  return {part(0, folderStart), part(folderStart, nameStart), part(nameStart, extensionStart),
          part(extensionStart, path.size())};
}

std::string OwnFolder() {
  const PathParts own = SplitPathParts(ModulePath(nullptr));
  return own.drive + own.folder;
}

std::optional<Process> StartNeighbour(std::string_view fileName, std::string_view arguments) {
  const std::string folder = OwnFolder();
  return StartProgram(JoinPath(folder, fileName), arguments, {.folder = folder, .flags = kAgentStartFlags});
}

bool LaunchPropertiesPage(int page) {
  return StartNeighbour("MWPROP32.EXE", Format("%d %d", kMonitorsSheet, page)).has_value();
}

}  // namespace mw
