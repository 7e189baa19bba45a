// Reading the trees of a difference file: the order of the nodes, their names and their data. Free of Win32.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "undo/engine/store/dif_image.h"

namespace undo {

/// The first node of the walk over all trees, in which a container is followed by its leaves, its containers and then
/// its next sibling. 0 for an empty file.
DifOffset FirstNode(const DifImage& image);
/// 0 at the end of the last tree or, when `top` is given, at the end of what lies below `top`.
DifOffset NextNode(const DifImage& image, DifOffset node, DifOffset top = 0);

/// A root key's name is its root name, and a default value's is empty.
std::string_view OwnName(const DifImage& image, const DifNode& node);

/// The longest name part that a DifRecord can carry.
constexpr size_t kMaxNamePart = 259;

struct NameParts {
  std::string path;
  std::string section;
  std::string name;
};

/// Nothing when a part is longer than `limit`: a name that was cut would name something else.
std::optional<NameParts> NamesOf(const DifImage& image, DifOffset node, size_t limit = kMaxNamePart);

/// The bytes of the value whose ValueChunk is at `chunk`; nothing when it was recorded without them.
std::optional<std::span<const uint8_t>> ValueBytes(const DifImage& image, DifOffset chunk);

/// The text of the entry whose EntryChunk is at `chunk`; empty for chunk 0.
std::string_view EntryText(const DifImage& image, DifOffset chunk);

}  // namespace undo
