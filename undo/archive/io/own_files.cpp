// The own-file list.
#include "undo/archive/io/own_files.h"

#include <algorithm>

#include "support/path.h"
#include "undo/archive/io/disk.h"
#include "undo/archive/io/names.h"

namespace archive {
namespace {

std::string IdentityOf(const std::string& path) {
  return mw::FoldCase(ArchiveShortPath(mw::FullPath(WithBackslashes(path))));
}

}  // namespace

OwnFiles::Membership::Membership(OwnFiles& list, const std::string& path) : list_(list) {
  const std::string identity = IdentityOf(path);
  const Item item{mw::FoldCase(LongNameOf(path).value_or("")), ArchiveBreakName(identity).name, identity};
  item_ = list_.items_.insert(list_.items_.end(), item);
}

bool OwnFiles::Contains(const std::string& path) const {
  // The names come first because they cost no trip to the disk.
  const std::string name = mw::FoldCase(ArchiveBreakName(path).name);
  return std::ranges::any_of(items_, [&](const Item& item) {
    return (name == item.longName || name == item.shortName) && IdentityOf(path) == item.identity;
  });
}

}  // namespace archive
