// The merge rule as a table.
#include "undo/engine/store/merge_rule.h"

#include "undo/engine/store/dif_constants.h"

namespace undo {
namespace {

constexpr uint32_t kAdded = MAKEDIF_STATE_ADDED;
constexpr uint32_t kDeleted = MAKEDIF_STATE_DELETED;
constexpr uint32_t kModified = MAKEDIF_STATE_MODIFIED;
constexpr uint32_t kChangedBelow = MAKEDIF_STATE_CHILDCHANGED;

// The first row that shares a bit with both states decides.
constexpr struct {
  uint32_t existing;
  uint32_t incoming;
  uint32_t leaf;
  uint32_t container;
} kRules[] = {
    {kDeleted, kDeleted, kDeleted, kDeleted},
    {kDeleted, kAdded, kModified, kChangedBelow},
    {kDeleted, kModified, kModified, kModified},
    {kDeleted, kChangedBelow, kDeleted, kDeleted},
    {kAdded, kDeleted, MAKEDIF_STATE_CANCELLED, kChangedBelow},
    {kAdded, kAdded | kModified | kChangedBelow, kAdded, kAdded},
    {kModified, kDeleted, kDeleted, kDeleted},
    {kModified, kAdded | kModified | kChangedBelow, kModified, kModified},
};

}  // namespace

uint32_t MergedState(uint32_t existing, uint32_t incoming, bool isContainer) {
  for (const auto& rule : kRules) {
    if ((existing & rule.existing) != 0 && (incoming & rule.incoming) != 0) {
      return isContainer ? rule.container : rule.leaf;
    }
  }
  return (existing & MAKEDIF_STATE_PRESENT) != 0 ? MAKEDIF_STATE_PRESENT : incoming;
}

}  // namespace undo
