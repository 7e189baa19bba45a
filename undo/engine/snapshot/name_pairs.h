// The merge walk that both kinds of snapshot comparison share.
#pragma once

#include <vector>

#include "undo/engine/store/dif_file.h"

namespace undo {

/// The nodes of one name in two snapshots; 0 on the side that lacks it.
struct NodePair {
  DifOffset earlier = 0;
  DifOffset later = 0;

  /// What a difference between the two sides is recorded as.
  uint32_t State() const {
    if (earlier == 0) {
      return MAKEDIF_STATE_ADDED;
    }
    return later == 0 ? MAKEDIF_STATE_DELETED : MAKEDIF_STATE_MODIFIED;
  }
};

/// Every name of either list, in the order in which the lists are sorted.
std::vector<NodePair> PairByName(const SiblingIndex::List& earlier, const SiblingIndex::List& later);

/// The same for the children of a pair of containers. `head` is ContainersHead or LeavesHead.
std::vector<NodePair> PairChildren(DifFile& earlier, DifFile& later, NodePair parents, DifOffset (*head)(DifOffset));

}  // namespace undo
