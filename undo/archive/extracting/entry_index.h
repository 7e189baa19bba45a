// Finds the entries of one name without a walk of the directory. A restore asks for thousands, one call for each.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

class EntryWalk;

// For an archive that does not change. The index is made at the second request, so a single one costs no memory.
class EntryIndex {
 public:
  // The directory positions of the entries that `include` may select, in their order. Nothing, with `walk` untouched,
  // when the whole directory is to be walked.
  std::optional<std::vector<uint64_t>> Candidates(std::string_view include, EntryWalk& walk);

 private:
  void Build(EntryWalk& walk);

  bool askedBefore_ = false;
  std::optional<std::multimap<std::string, uint64_t>> positions_;  // By file name, its case folded.
};

}  // namespace archive
