// Splitting file, registry and INI names into levels.
#include "undo/engine/store/record_route.h"

#include "undo/engine/util/path_text.h"

namespace undo {
namespace {

constexpr size_t kDriveLength = 2;

void AppendSteps(std::vector<Step>& route, uint32_t kind, std::string_view path, std::string_view separators) {
  while (!path.empty()) {
    const size_t end = std::min(FindFirstOf(path, separators), path.size());
    if (end > 0) {
      route.push_back({kind, std::string(path.substr(0, end))});
    }
    path.remove_prefix(std::min(end + 1, path.size()));
  }
}

// The two backslashes of a network path stand where a drive would.
std::vector<Step> FileRoute(uint32_t kind, std::string_view path) {
  if (path.size() < kDriveLength || (path[1] != ':' && !path.starts_with("\\\\"))) {
    return {};
  }
  std::vector<Step> route{{MAKEDIF_TYPE_ROOT, std::string(path.substr(0, kDriveLength))}};
  AppendSteps(route, MAKEDIF_TYPE_DIR, path.substr(kDriveLength), "\\/");
  if (kind == MAKEDIF_TYPE_FILE) {
    if (route.size() == 1) {
      return {};
    }
    route.back().kind = kind;
  }
  return route;
}

std::vector<Step> ValueRoute(std::string_view path, std::string_view name) {
  std::vector<Step> route = RouteToKey(SplitRegistryPath(path));
  if (!route.empty()) {
    route.push_back(ValueStep(name));
  }
  return route;
}

std::vector<Step> IniRoute(uint32_t kind, std::string_view path, std::string_view section, std::string_view name) {
  std::vector<Step> route{{MAKEDIF_TYPE_INIFILE, std::string(path)}};
  if (kind != MAKEDIF_TYPE_INIFILE) {
    route.push_back({MAKEDIF_TYPE_INISECTION, std::string(section)});
  }
  if (kind == MAKEDIF_TYPE_INIENTRY) {
    route.push_back({kind, std::string(name)});
  }
  return route;
}

}  // namespace

Step ValueStep(std::string_view name) {
  return {MAKEDIF_TYPE_REGVALUE, std::string(name), name.empty() ? MAKEDIF_NAME_DEFAULT : 0};
}

std::vector<Step> RouteTo(uint32_t kind, std::string_view path, std::string_view section, std::string_view name) {
  switch (kind) {
    case MAKEDIF_TYPE_DIR:
    case MAKEDIF_TYPE_FILE:
      return FileRoute(kind, path);
    case MAKEDIF_TYPE_REGKEY:
      return RouteToKey(SplitRegistryPath(path));
    case MAKEDIF_TYPE_REGVALUE:
      return ValueRoute(path, name);
    case MAKEDIF_TYPE_INIFILE:
    case MAKEDIF_TYPE_INISECTION:
    case MAKEDIF_TYPE_INIENTRY:
      return IniRoute(kind, path, section, name);
    default:
      return {};
  }
}

std::vector<Step> RouteToKey(const RegistryPath& key) {
  if (key.root == nullptr) {
    return {};
  }
  std::vector<Step> route{{MAKEDIF_TYPE_REGKEY, "", reinterpret_cast<uint32_t>(key.root)}};
  // A forward slash is an ordinary character in the name of a key.
  AppendSteps(route, MAKEDIF_TYPE_REGKEY, key.subkey, "\\");
  return route;
}

DifOffset HeadFor(uint32_t kind, DifOffset parent) {
  if (parent != 0) {
    return ShapeOf(kind) == Shape::Container ? ContainersHead(parent) : LeavesHead(parent);
  }
  if (kind == MAKEDIF_TYPE_ROOT) {
    return TreeHead(Tree::Files);
  }
  return TreeHead(kind == MAKEDIF_TYPE_REGKEY ? Tree::Registry : Tree::Ini);
}

}  // namespace undo
