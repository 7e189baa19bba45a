// An undo archive as an independent unzip program sees it.
#pragma once

#include <algorithm>

#include "support/file.h"
#include "undo/engine/tests/dif_test_kit.h"

namespace undo::test {

class UnpackedArchive {
 public:
  explicit UnpackedArchive(const std::string& path) {
    const auto unzip = mw::test::OnHost("unzip -L " + mw::test::HostPath(path), folder_.Path());
    REQUIRE_MESSAGE(unzip.code == 0, unzip.output);
  }

  Lines Members() const {
    Lines names;
    for (const mw::FolderEntry& entry : mw::ListFolder(folder_.Path())) names.push_back(mw::ToLower(entry.name));
    std::ranges::sort(names);
    return names;
  }

  ArchiveHeader Header() const {
    const std::string bytes = folder_.Read(kHeaderMember);
    REQUIRE(bytes.size() == sizeof(ArchiveHeader));
    return *reinterpret_cast<const ArchiveHeader*>(bytes.data());
  }

  // The records of these kinds, each line from `start` on; lines without it are left out.
  Lines Changes(DWORD kinds, const std::string& start) const {
    Lines lines;
    for (const std::string& line : Dif(folder_ / kDifferenceMember).List(kinds)) {
      const size_t found = mw::FindNoCase(line, start);
      if (found != line.npos) lines.push_back(line.front() + line.substr(found + start.size()));
    }
    return lines;
  }

  std::string EarlierVersionOf(const std::string& path) const {
    return folder_.Read(BackupMemberName(Dif(folder_ / kDifferenceMember).Get(kFile, path).oldData.file.backupNumber));
  }

 private:
  mw::test::ScratchFolder folder_;
};

}  // namespace undo::test
