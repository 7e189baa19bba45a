// An index beside the stored sibling lists, so that finding or inserting a name does not walk a list.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "undo/engine/store/dif_image.h"

namespace undo {

/// The name of a node that may not exist yet: a text, or the code of a root key or the default value.
struct NodeName {
  std::string_view text;
  uint32_t code = 0;
};

/// Bytes that order names as the user's locale does without regard to case, and that are equal only for names that
/// differ in nothing but case. Codes come before every text, the largest first.
std::string SortKey(const NodeName& name);

class SiblingIndex {
 public:
  /// The first node of each name, by SortKey.
  using List = std::map<std::string, DifOffset>;

  /// The list whose head word is at `head`. It is read from the image at its first use; after that, whoever links a
  /// node into the stored list enters it here too.
  List& At(const DifImage& image, DifOffset head);

  /// For when a node has been renamed.
  void Clear() { lists_.clear(); }

 private:
  std::unordered_map<DifOffset, List> lists_;
};

}  // namespace undo
