// An undo archive as an independent unzip program sees it.
#pragma once

#include <algorithm>

#include "support/file.h"
#include "undo/engine/tests/dif_test_kit.h"

namespace undo::test {

class UnpackedArchive {
 public:
  explicit UnpackedArchive(const std::string& path) {
    const auto unzip = mw::test::OnHost("unzip " + mw::test::HostPath(path), folder_.Path());
    REQUIRE_MESSAGE(unzip.code == 0, unzip.output);
    const auto listing = mw::test::OnHost("unzip -Z1 " + mw::test::HostPath(path));
    REQUIRE_MESSAGE(listing.code == 0, listing.output);
    for (const auto& name : mw::SplitLines(listing.output)) members_.emplace_back(name);
    std::ranges::sort(members_);
  }

  // As they are stored, in the case in which they are stored.
  const Lines& Members() const { return members_; }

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
  Lines members_;
};

}  // namespace undo::test
