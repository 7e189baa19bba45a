// The consistency pass, for one record.
#include "undo/engine/analysis/consistency.h"

#include <tuple>

#include "interfaces/dlundeng.h"
#include "support/path.h"
#include "undo/engine/restore/irestlib.h"

namespace undo {
namespace {

bool RemainsAfterUndo(const DifAnalysis& analysis) {
  return analysis.action == IRESTLIB_ACTION_REPLACE ||
         (analysis.action == IRESTLIB_ACTION_RESTORE && analysis.selected) ||
         (analysis.action == IRESTLIB_ACTION_DELETE && !analysis.selected);
}

// Returns whether anything changed.
bool Align(DifRecord& container, const DifAnalysis& content) {
  DifAnalysis& own = container.analysis;
  const auto before = std::tuple(own.selected, own.risk, own.explanation);
  const bool isFolder = container.kind == MAKEDIF_TYPE_DIR;

  if (own.action == IRESTLIB_ACTION_DELETE && RemainsAfterUndo(content)) own.selected = FALSE;
  if (content.risk == IRESTLIB_RISK_HIGH) {
    own.risk = IRESTLIB_RISK_HIGH;
    own.explanation = isFolder ? IDS_FOLDER_HOLDS_HIGH_RISK : IDS_KEY_HOLDS_RISK;
  } else if (own.risk == IRESTLIB_RISK_LOW) {
    own.risk = IRESTLIB_RISK_MEDIUM;
    own.explanation = isFolder ? IDS_FOLDER_HOLDS_MEDIUM_RISK : IDS_KEY_HOLDS_RISK;
  } else if (own.explanation == 0) {
    own.explanation = IDS_FOLDER_ADDED;
  }
  return before != std::tuple(own.selected, own.risk, own.explanation);
}

void AlignUpwards(DifOffset node, const DifAnalysis& content, DifFile& file) {
  for (; node != 0; node = file.Parent(node)) {
    if ((file.State(node) & MAKEDIF_STATE_RECORDS) == 0 || (file.State(node) & MAKEDIF_STATE_CANCELLED) != 0) continue;
    StoredRecord container = file.Read(node);
    if (Align(container, content)) file.Modify(node, MAKEDIF_PART_ANALYSIS, container);
  }
}

}  // namespace

void AlignContainersWith(const DifRecord& record, DifFile& file) {
  if (record.analysis.risk <= IRESTLIB_RISK_LOW) return;
  AlignUpwards(file.Parent(record.node), record.analysis, file);
  // An INI file is the top of a tree of its own, and yet lies in a folder.
  if (record.section[0] != '\0') {
    AlignUpwards(file.Find(MAKEDIF_TYPE_DIR, mw::FolderOf(record.path)), record.analysis, file);
  }
}

}  // namespace undo
