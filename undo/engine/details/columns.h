// The columns of the Details list: what each shows of a record, and how it sorts.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "undo/engine/store/dif_record.h"

namespace undo {

enum Column {
  kKindColumn,
  kStateColumn,
  kActionColumn,
  kNameColumn,
  kSavedAsColumn,
  kOldStampColumn,
  kNewStampColumn,
  kCurrentStampColumn,
  kOldDataColumn,
  kNewDataColumn,
  kCurrentDataColumn,
  kColumnCount
};

std::string CellText(const DifRecord& record, int column);

/// A record's place among those of its kind.
struct Rank {
  uint64_t number = 0;
  std::string text;

  auto operator<=>(const Rank&) const = default;
};

Rank RankOf(const DifRecord& record, int column);

}  // namespace undo
