// Which counter a new record belongs to.
#include "undo/engine/store/statistics.h"

namespace undo {
namespace {

constexpr struct {
  uint32_t kind;
  uint32_t counters;  // where the kind's DifKindCounts or DifTopCounts lie in the statistics
  bool canBeFound;
} kKinds[] = {
    {MAKEDIF_TYPE_ROOT, offsetof(DifStatistics, drives), false},
    {MAKEDIF_TYPE_DIR, offsetof(DifStatistics, folders), true},
    {MAKEDIF_TYPE_FILE, offsetof(DifStatistics, files), true},
    {MAKEDIF_TYPE_REGKEY, offsetof(DifStatistics, keys), true},
    {MAKEDIF_TYPE_REGVALUE, offsetof(DifStatistics, values), true},
    {MAKEDIF_TYPE_INIFILE, offsetof(DifStatistics, iniFiles), false},
    {MAKEDIF_TYPE_INISECTION, offsetof(DifStatistics, iniSections), true},
    {MAKEDIF_TYPE_INIENTRY, offsetof(DifStatistics, iniEntries), true},
};

void Increment(DifImage& image, DifOffset word) { image.Store(word, image.Load<uint32_t>(word) + 1); }

// The counter of a state that makes a record live; nothing for any other state.
std::optional<uint32_t> LiveCounter(uint32_t state, bool canBeFound) {
  switch (state) {
    case MAKEDIF_STATE_ADDED:
      return offsetof(DifKindCounts, added);
    case MAKEDIF_STATE_DELETED:
      return offsetof(DifKindCounts, deleted);
    case MAKEDIF_STATE_MODIFIED:
      return offsetof(DifKindCounts, changed);
    case MAKEDIF_STATE_FOUND:
      return canBeFound ? std::optional<uint32_t>(offsetof(DifKindCounts, found)) : std::nullopt;
    default:
      return std::nullopt;
  }
}

void CountInFolder(DifImage& image, const DifNode& file) {
  const DifOffset analysis = image.Node(file.parent).analysis;
  if (file.State() == MAKEDIF_STATE_ADDED) {
    Increment(image, file.parent + offsetof(DifNode, callerWord1));
  } else if (file.State() == MAKEDIF_STATE_FOUND && analysis != 0) {
    Increment(image, analysis + offsetof(AnalysisChunk, foundBelow));
  }
}

}  // namespace

void CountCreation(DifImage& image, const DifNode& node) {
  for (const auto& row : kKinds) {
    if (row.kind != node.Kind()) {
      continue;
    }
    const DifOffset counters = image.Root().statistics + row.counters;
    if (const auto counter = LiveCounter(node.State(), row.canBeFound)) {
      Increment(image, counters + *counter);
      AdjustLiveCount(image, 1);
    } else if (node.IsContainer()) {
      Increment(image, counters + offsetof(DifKindCounts, changed));
    }
  }
  if (node.Kind() == MAKEDIF_TYPE_FILE) {
    CountInFolder(image, node);
  }
}

void AdjustLiveCount(DifImage& image, int change) {
  const DifOffset word = image.Root().statistics + offsetof(DifStatistics, liveRecords);
  const auto count = image.Load<uint32_t>(word);
  // Records that were never counted can be removed too.
  if (change > 0 || count > 0) {
    image.Store<uint32_t>(word, count + change);
  }
}

}  // namespace undo
