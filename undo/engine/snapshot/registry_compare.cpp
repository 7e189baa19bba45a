// Finds what changed between two registry snapshots.
//
// The sums in the snapshots are not consulted: data whose words were swapped keep their sum, so every key is visited.
#include <vector>

#include "support/file.h"
#include "undo/engine/snapshot/name_pairs.h"
#include "undo/engine/snapshot/registry_snapshot.h"
#include "undo/engine/store/data_chunks.h"
#include "undo/engine/store/dif_walk.h"

namespace undo {
namespace {

constexpr uint32_t kOutputKb = 2048;
constexpr uint32_t kOutputGrowthKb = 1024;

DifValueData DataOf(const DifFile& snapshot, DifOffset value) {
  return PeekValue(snapshot.Image(), value != 0 ? snapshot.Image().Node(value).newData : 0);
}

class Comparison {
 public:
  Comparison(DifFile& earlier, DifFile& later, DifFile& changes)
      : earlier_(earlier), later_(later), changes_(changes) {}

  void Run() {
    const DifOffset head = TreeHead(Tree::Registry);
    for (const NodePair root : PairByName(earlier_.Siblings(head), later_.Siblings(head))) {
      CompareKey(root);
    }
  }

 private:
  void CompareKey(NodePair key) {
    route_.push_back(StepTo(key));
    if (key.earlier == 0 || key.later == 0) {
      change_.state = key.State();
      changes_.Add(0, route_, change_);
    }
    for (const NodePair value : PairChildren(earlier_, later_, key, LeavesHead)) {
      CompareValue(value);
    }
    for (const NodePair subkey : PairChildren(earlier_, later_, key, ContainersHead)) {
      CompareKey(subkey);
    }
    route_.pop_back();
  }

  void CompareValue(NodePair value) {
    change_.state = value.State();
    change_.oldData.value = DataOf(earlier_, value.earlier);
    change_.newData.value = DataOf(later_, value.later);
    if (change_.state == MAKEDIF_STATE_MODIFIED && HaveSameTypeAndBytes(change_.oldData.value, change_.newData.value)) {
      return;
    }
    route_.push_back(StepTo(value));
    changes_.Add(0, route_, change_);
    route_.pop_back();
  }

  Step StepTo(NodePair pair) const {
    const DifImage& image = (pair.earlier != 0 ? earlier_ : later_).Image();
    const DifNode node = image.Node(pair.earlier != 0 ? pair.earlier : pair.later);
    return {node.Kind(), std::string(OwnName(image, node)), node.name >= kFirstNameCode ? node.name : 0};
  }

  DifFile& earlier_;
  DifFile& later_;
  DifFile& changes_;
  std::vector<Step> route_;  // to the key being compared
  Change change_{};          // shared by all levels of the recursion, for its size
};

}  // namespace

DWORD CompareRegistrySnapshots(const std::string& earlierPath, const std::string& laterPath,
                               const std::string& outputPath) {
  if (!mw::IsFile(earlierPath) || !mw::IsFile(laterPath)) {
    return ERROR_FILE_NOT_FOUND;
  }
  const auto earlier = DifFile::Open(earlierPath);
  const auto later = DifFile::Open(laterPath);
  if (!earlier || !later) {
    return ERROR_OUTOFMEMORY;
  }
  const auto changes = DifFile::Create(kOutputKb, kOutputGrowthKb);
  Comparison(*earlier, *later, *changes).Run();
  return changes->Save(outputPath) ? ERROR_SUCCESS : ERROR_INVALID_DATA;
}

}  // namespace undo
