// Walks two sorted lists side by side.
#include "undo/engine/snapshot/name_pairs.h"

namespace undo {

std::vector<NodePair> PairByName(const SiblingIndex::List& earlier, const SiblingIndex::List& later) {
  std::vector<NodePair> pairs;
  auto left = earlier.begin();
  auto right = later.begin();
  while (left != earlier.end() || right != later.end()) {
    const bool takesLeft = right == later.end() || (left != earlier.end() && left->first <= right->first);
    const bool takesRight = left == earlier.end() || (right != later.end() && right->first <= left->first);
    NodePair& pair = pairs.emplace_back();
    if (takesLeft) {
      pair.earlier = (left++)->second;
    }
    if (takesRight) {
      pair.later = (right++)->second;
    }
  }
  return pairs;
}

std::vector<NodePair> PairChildren(DifFile& earlier, DifFile& later, NodePair parents, DifOffset (*head)(DifOffset)) {
  const SiblingIndex::List none;
  return PairByName(parents.earlier != 0 ? earlier.Siblings(head(parents.earlier)) : none,
                    parents.later != 0 ? later.Siblings(head(parents.later)) : none);
}

}  // namespace undo
