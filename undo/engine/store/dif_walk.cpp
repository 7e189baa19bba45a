// Walks by the parent links, so that the depth of a tree costs no stack.
#include "undo/engine/store/dif_walk.h"

#include <algorithm>

namespace undo {
namespace {

constexpr uint32_t kIniKinds = MAKEDIF_TYPE_INIFILE | MAKEDIF_TYPE_INISECTION | MAKEDIF_TYPE_INIENTRY;

// Each name is one that DLUTIL_SplitRegPath maps back to its code.
constexpr struct {
  uint32_t code;
  std::string_view name;
} kRootKeys[] = {
    {0x80000002, "HKEY_LOCAL_MACHINE"},
    {0x80000003, "HKEY_USERS"},
    {0x80000004, "HKPD"},
    {0x80000006, "HKEY_DYN_DATA"},
};

DifOffset FirstNodeFrom(const DifRoot& root, size_t firstTree) {
  for (size_t tree = firstTree; tree < kTreeCount; ++tree) {
    if (root.trees[tree] != 0) {
      return root.trees[tree];
    }
  }
  return 0;
}

DifOffset FirstNodeOfNextTree(const DifImage& image, DifOffset lastTop) {
  const DifRoot root = image.Root();
  for (size_t tree = 0; tree < kTreeCount; ++tree) {
    for (DifOffset top = root.trees[tree]; top != 0; top = image.Node(top).next) {
      if (top == lastTop) {
        return FirstNodeFrom(root, tree + 1);
      }
    }
  }
  return 0;
}

// Joins the names from the top of the tree down to `node`, and gives up as soon as they are too long.
std::optional<std::string> PathOf(const DifImage& image, DifOffset node, size_t limit) {
  std::string path;
  for (DifOffset offset = node; offset != 0;) {
    const DifNode part = image.Node(offset);
    const std::string_view name = OwnName(image, part);
    const bool isNetworkTop = part.parent == 0 && name == "\\\\";
    if (offset != node && !isNetworkTop) {
      path.insert(0, 1, '\\');
    }
    path.insert(0, name);
    if (path.size() > limit) {
      return std::nullopt;
    }
    offset = part.parent;
  }
  return path;
}

}  // namespace

DifOffset FirstNode(const DifImage& image) { return FirstNodeFrom(image.Root(), 0); }

DifOffset NextNode(const DifImage& image, DifOffset node, DifOffset top) {
  DifNode current = image.Node(node);
  if (current.IsContainer() && (current.firstLeaf != 0 || current.firstContainer != 0)) {
    return current.firstLeaf != 0 ? current.firstLeaf : current.firstContainer;
  }
  while (node != top) {
    if (current.next != 0) {
      return current.next;
    }
    if (current.parent == 0) {
      return FirstNodeOfNextTree(image, node);
    }
    const DifNode parent = image.Node(current.parent);
    if (!current.IsContainer() && parent.firstContainer != 0) {
      return parent.firstContainer;
    }
    node = current.parent;
    current = parent;
  }
  return 0;
}

std::string_view OwnName(const DifImage& image, const DifNode& node) {
  if (node.name < kFirstNameCode) {
    return image.String(node.name);
  }
  for (const auto& root : kRootKeys) {
    if (root.code == node.name) {
      return root.name;
    }
  }
  return {};
}

std::optional<NameParts> NamesOf(const DifImage& image, DifOffset node, size_t limit) {
  NameParts parts;
  DifNode current = image.Node(node);
  const auto takeOwnName = [&](std::string& part) {
    part = OwnName(image, current);
    node = current.parent;
    current = image.Node(node);
  };
  const bool isIni = (current.flags & kIniKinds) != 0;
  if (!current.IsContainer() && ShapeOf(current.flags) != Shape::File) {
    takeOwnName(parts.name);
  }
  if (isIni && current.parent != 0) {
    takeOwnName(parts.section);
  }

  auto path = PathOf(image, node, limit);
  if (!path || parts.section.size() > limit || parts.name.size() > limit) {
    return std::nullopt;
  }
  parts.path = std::move(*path);
  return parts;
}

std::optional<std::span<const uint8_t>> ValueBytes(const DifImage& image, DifOffset chunk) {
  const auto value = image.Load<ValueChunk>(chunk);
  if (value.type == kInlineValueType) {
    return std::span(image.Address(chunk + offsetof(ValueChunk, data)),
                     std::min<size_t>(value.size, sizeof value.data));
  }
  if (value.data == 0) {
    return std::nullopt;
  }
  return std::span(image.Address(value.data), value.size);
}

std::string_view EntryText(const DifImage& image, DifOffset chunk) {
  return chunk == 0 ? std::string_view() : image.String(image.Load<EntryChunk>(chunk).text);
}

}  // namespace undo
