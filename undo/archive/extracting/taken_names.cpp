// The names of what an extraction has written.
#include "undo/archive/extracting/taken_names.h"

#include "support/path.h"
#include "undo/archive/io/disk.h"
#include "undo/archive/io/names.h"

namespace archive {

bool TakenNames::IsTaken(const std::string& path) {
  return !taken_.empty() && FactsOf(path) && taken_.contains(SpelledOnDisk(path));
}

void TakenNames::Take(const std::string& path) { taken_.insert(SpelledOnDisk(path)); }

std::string TakenNames::SpelledOnDisk(const std::string& path) {
  std::string full = mw::FullPath(WithBackslashes(path));
  if (full.empty()) full = WithBackslashes(path);
  const std::string_view name = mw::FileNameOf(full);
  if (name.empty()) return mw::FoldCase(full);
  // The entries of an archive share few folders, which are looked up once each.
  const std::string folder(mw::FolderOf(full));
  auto spelled = folders_.find(folder);
  if (spelled == folders_.end()) spelled = folders_.emplace(folder, SpelledOnDisk(folder)).first;
  return mw::JoinPath(spelled->second, mw::FoldCase(LongNameOf(full).value_or(std::string(name))));
}

}  // namespace archive
