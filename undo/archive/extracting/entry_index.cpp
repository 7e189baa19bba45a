// The index of entry names.
#include "undo/archive/extracting/entry_index.h"

#include <utility>

#include "support/path.h"
#include "undo/archive/entry_walk.h"
#include "undo/archive/selection.h"

namespace archive {
namespace {

std::string KeyOf(std::string_view path) { return ArchiveBreakName(mw::FoldCase(path)).name; }

}  // namespace

std::optional<std::vector<uint64_t>> EntryIndex::Candidates(std::string_view include, EntryWalk& walk) {
  const std::vector<std::string> patterns = SplitList(include);
  const std::string name = patterns.size() == 1 ? KeyOf(patterns.front()) : "";
  if (name.empty() || name.find_first_of("*?") != name.npos || !std::exchange(askedBefore_, true)) return std::nullopt;
  if (!positions_) Build(walk);

  std::vector<uint64_t> found;
  for (auto [entry, end] = positions_->equal_range(name); entry != end; ++entry) found.push_back(entry->second);
  return found;
}

void EntryIndex::Build(EntryWalk& walk) {
  std::multimap<std::string, uint64_t> positions;
  uint64_t position = walk.Position();
  while (const std::optional<Entry> entry = walk.ArchiveNextEntry()) {
    positions.emplace(KeyOf(entry->name), std::exchange(position, walk.Position()));
  }
  positions_ = std::move(positions);
}

}  // namespace archive
