// Turns the names of a record into the steps that lead to its node.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "undo/engine/store/dif_layout.h"
#include "undo/engine/store/sibling_index.h"
#include "undo/engine/util/registry_path.h"

namespace undo {

/// One level of a tree.
struct Step {
  uint32_t kind;
  std::string text;
  uint32_t code = 0;

  NodeName Name() const { return {text, code}; }
};

/// The step to a value; an empty name is the default value.
Step ValueStep(std::string_view name);

/// From the top node of a tree down to the record. Empty when the kind is unknown, a file or folder has no full path,
/// or a key has no known root.
std::vector<Step> RouteTo(uint32_t kind, std::string_view path, std::string_view section, std::string_view name);

std::vector<Step> RouteToKey(const RegistryPath& key);

/// The head of the list in which a node of this kind belongs, below `parent` or, for 0, at the top of its tree.
DifOffset HeadFor(uint32_t kind, DifOffset parent);

}  // namespace undo
