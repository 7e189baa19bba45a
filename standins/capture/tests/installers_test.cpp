// The capture on real installers. The log must say exactly what a walk of the whole drive before and after says.
#include <algorithm>
#include <set>

#include "standins/capture/tests/test_monitor.h"
#include "support/file.h"
#include "support/path.h"
#include "testkit/testkit.h"
#include "undo/installers/sample_installers.h"

using namespace mw::test;
using Lines = std::vector<std::string>;

namespace {

using Listing = std::map<std::string, mw::FolderEntry>;

void List(const std::string& folder, const std::string& except, Listing& listing) {
  for (const mw::FolderEntry& entry : mw::ListFolder(folder)) {
    const std::string path = mw::JoinPath(folder, entry.name);
    if (path == except) continue;
    listing[path] = entry;
    if (entry.IsFolder()) List(path, except, listing);
  }
}

Listing ListDrive(const std::string& except) {
  Listing listing;
  List("C:\\", except, listing);
  return listing;
}

bool IsSameVersion(const mw::FolderEntry& file, uint64_t size, FILETIME writeTime) {
  return file.size == size && CompareFileTime(&file.writeTime, &writeTime) == 0;
}

Lines Differences(const Listing& before, const Listing& after) {
  std::set<std::string> lines;
  for (const auto& [path, entry] : after) {
    if (!before.contains(path)) {
      lines.insert(mw::FoldCase((entry.IsFolder() ? "added folder " : "added file ") + path));
    } else if (!entry.IsFolder() && !IsSameVersion(before.at(path), entry.size, entry.writeTime)) {
      lines.insert(mw::FoldCase("modified file " + path));
    }
  }
  for (const auto& [path, entry] : before) {
    if (!after.contains(path))
      lines.insert(mw::FoldCase((entry.IsFolder() ? "deleted folder " : "deleted file ") + path));
  }
  return {lines.begin(), lines.end()};
}

void CheckEarlierVersion(const TestMonitor& monitor, const DifRecord& record, const Listing& before) {
  CAPTURE(std::string(record.path));
  const auto original = std::ranges::find_if(
      sample::kEarlierFiles, [&](const sample::EarlierFile& file) { return mw::SameName(file.path, record.path); });
  REQUIRE(original != std::end(sample::kEarlierFiles));
  const mw::FolderEntry& listed = before.at(original->path);
  const DifFileData& old = record.oldData.file;
  CHECK(IsSameVersion(listed, old.sizeLow, old.writeTime));
  CHECK(old.attributes == listed.attributes);

  const std::string saved = monitor.EarlierVersion(record);
  CHECK(ReadTestFile(saved) == original->content);
  CHECK(mw::AttributesOf(saved) == listed.attributes);
  CHECK(IsSameVersion(listed, listed.size, mw::File::OpenForReading(saved).WriteTime().value()));
}

// `expected` proves that the installer has done its work.
void CheckInstaller(const sample::Installer& installer, const Lines& expected) {
  REQUIRE(sample::PrepareMachine());
  const ScratchFolder folder;
  const Listing before = ListDrive(folder.Path());
  TestMonitor monitor(folder.Path());
  REQUIRE(monitor.Launch(installer.program, installer.arguments) == change_monitor::kOk);
  monitor.WaitUntilOver();

  std::set<std::string> recorded;
  size_t versions = 0;
  for (const auto& [line, record] : monitor.Records()) {
    recorded.insert(mw::FoldCase(line));
    if (record.kind == MAKEDIF_TYPE_FILE && record.state != MAKEDIF_STATE_ADDED) {
      CheckEarlierVersion(monitor, record, before);
      ++versions;
    }
  }
  CHECK(Lines(recorded.begin(), recorded.end()) == Differences(before, ListDrive(folder.Path())));
  for (const std::string& line : expected) CHECK_MESSAGE(recorded.contains(mw::FoldCase(line)), line);
  CHECK(monitor.CountEarlierVersions() == versions);
  CHECK(monitor.Unrecorded() == Lines{});
}

}  // namespace

TEST_CASE("a batch file") {
  CheckInstaller(sample::kBatch,
                 {R"(added folder C:\Program Files\Sample\Empty)", R"(modified file C:\Shared\locked.cfg)",
                  R"(deleted file C:\Shared\Old Data\Deep\table.dat)", R"(added file C:\Shared\newname.txt)"});
}

TEST_CASE("an INF file") {
  CheckInstaller(sample::kInf,
                 {R"(added file C:\Program Files\Sample\Docs\readme.txt)", R"(modified file C:\Shared\common.dat)",
                  R"(deleted file C:\Shared\obsolete.txt)", R"(modified file C:\windows\sample.ini)"});
}

TEST_CASE("an NSIS installer with a child") {
  CheckInstaller(sample::kNsis,
                 {R"(added file C:\Program Files\Sample\sample.txt)", R"(modified file C:\windows\sample.ini)",
                  R"(deleted file C:\Shared\hidden.sys)", R"(deleted folder C:\Shared\Old Data)"});
}

TEST_CASE("a Windows Installer package") {
  CheckInstaller(sample::kMsi, {R"(added file C:\Program Files\Sample\sample.txt)",
                                R"(modified file C:\Shared\common.dat)", R"(deleted file C:\Shared\obsolete.txt)"});
}
