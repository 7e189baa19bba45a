// The work folder of a restore.
#include "undo/engine/restore/work_folder.h"

#include "support/file.h"
#include "support/path.h"
#include "undo/archive/et4.h"
#include "undo/engine/store/archive_header.h"
#include "undo/engine/util/files.h"

namespace undo {

WorkFolder::WorkFolder(std::string archive) : archive_(std::move(archive)) {
  // A commit that was killed on Windows 9x may have left the path empty, with the archive whole beside it.
  mw::RecoverReplacement(archive_);
  if (mw::IsFile(archive_)) path_ = CreateUniqueFolder(mw::FullPath(archive_), kWorkFolderPrefix).value_or("");
}

WorkFolder::~WorkFolder() {
  if (path_.empty()) return;
  for (const char* member : {kHeaderMember, kDifferenceMember}) {
    const std::string file = mw::JoinPath(path_, member);
    if (!DeleteFileAndTellShell(file)) mw::RemoveFile(file);
  }
  RemoveFolderAndTellShell(path_);
}

std::optional<std::string> WorkFolder::Extract(const char* member) const {
  if (path_.empty() || Et4QUnZip(archive_.c_str(), path_.c_str(), member, nullptr) != archive::kOk) return std::nullopt;
  return mw::JoinPath(path_, member);
}

}  // namespace undo
