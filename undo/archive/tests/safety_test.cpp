// Whatever goes wrong, the archive and the files stay whole. The engine is linked in here, for ArchiveRequestAbort.
#include <algorithm>

#include "support/path.h"
#include "support/system.h"
#include "undo/archive/tests/harness.h"
#include "undo/archive/tests/sample_archives.h"

namespace archive::test {
namespace {

const std::string kOldArchive = samples::Zip({{"KEPT", Prose(3000)}, {"REPLACED", "old"}}, "about");
const Files kOldContents = {{"KEPT", Prose(3000)}, {"REPLACED", "old"}};
const Files kSite = {{"a.zip", kOldArchive}, {"REPLACED", Prose(70000)}, {"ADDED", Noise(300)}};
const Files kNewContents = {{"KEPT", Prose(3000)}, {"REPLACED", Prose(70000)}, {"ADDED", Noise(300)}};

template <typename Function>
Function* Real(const char* name) {
  return mw::SystemCall<Function>("kernel32.dll", name);
}

TEST_CASE("failing each write of a change in turn leaves the archive and every file as they were") {
  const std::function<int(Archive&)> changes[] = {
      [](Archive& archive) { return archive.Zip("*.", "-M -R -S/p/"); },
      [](Archive& archive) { return archive.Zip("replaced", "-D"); },
      [](Archive& archive) { return archive.Comment("kept", "remark"); },
  };
  for (const auto& change : changes) {
    const Site site(kSite);
    for (int nth = 1;; ++nth) {
      INFO("write ", nth);
      {
        Archive archive("a.zip");
        const FailingWrite failing(nth);
        const int result = change(archive);
        CHECK(archive.UnZip("", "-T -S/p/") == kOk);
        if (!failing.Happened()) {
          CHECK(result == kOk);
          CHECK(nth > 4);
          break;
        }
        CHECK(result == kWriteFailed);
      }
      REQUIRE(FilesIn(".") == kSite);
    }
  }
}

int renamesUntilFailure = 0;

// Sees the folder as a crash at this moment would leave it, and fails the Nth rename.
bool MayRename() {
  const Files files = FilesIn(".");
  CHECK(std::ranges::any_of(files, [](const auto& file) { return file.second == kOldArchive; }));
  CHECK(files.contains("ADDED"));
  if (--renamesUntilFailure != 0) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

BOOL WINAPI WatchedMove(const char* from, const char* to) {
  return MayRename() && Real<decltype(MoveFileA)>("MoveFileA")(from, to);
}

BOOL WINAPI WatchedMoveEx(const char* from, const char* to, DWORD flags) {
  return MayRename() && Real<decltype(MoveFileExA)>("MoveFileExA")(from, to, flags);
}

TEST_CASE("the commit has a whole archive at every rename, and survives the failure of each") {
  const Site site(kSite);
  int nth = 1;
  for (;; ++nth) {
    INFO("rename ", nth);
    {
      Archive archive("a.zip", kOpenUpdate | kOpenShared);
      const ImportPatch move("MoveFileA", WatchedMove);
      const ImportPatch moveEx("MoveFileExA", WatchedMoveEx);
      renamesUntilFailure = nth;
      const int result = archive.Zip("*.", "-M");
      CHECK(archive.UnZip("", "-T") == kOk);
      CHECK(result == (renamesUntilFailure > 0 ? kOk : kAccessDenied));
      if (renamesUntilFailure > 0) break;
    }
    REQUIRE(FilesIn(".") == kSite);
  }
  CHECK(nth > 2);
  CHECK(NamesOf(FilesIn(".")) == Names{"a.zip"});
  CHECK(Contents("a.zip") == kNewContents);
}

HANDLE WINAPI CannotReopen(const char* path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD creation,
                           DWORD flags, HANDLE model) {
  if (mw::FileNameOf(path) == "a.zip" && (access & GENERIC_READ)) return INVALID_HANDLE_VALUE;
  return Real<decltype(CreateFileA)>("CreateFileA")(path, access, share, security, creation, flags, model);
}

HANDLE WINAPI FindsNothing(const char*, WIN32_FIND_DATAA*) { return INVALID_HANDLE_VALUE; }

TEST_CASE("a commit that was killed between its renames is put back by the next open") {
  const std::string partial = kOldArchive.substr(0, 40);
  const Site site({{"~mw-a.zip.old", kOldArchive}, {"~mw-a.zip.new", partial}, {"ADDED", "x"}});
  CHECK(OpenResult("a.zip", kOpenRead) == kOk);
  CHECK(FilesIn(".") == Files{{"a.zip", kOldArchive}, {"ADDED", "x"}});
  CHECK(Zip("a.zip", "ADDED") == kOk);
  CHECK(NamesOf(FilesIn(".")) == Names{"ADDED", "a.zip"});
}

TEST_CASE("an archive and the files that it writes are replaced at any path that they may have") {
  // From 252 characters on "~mw-NAME.new" does not fit beside the file. In a folder of 8.3 names nothing does beside
  // the longest, and the earlier file goes first.
  for (const size_t length : {240, 251, 252, 259}) {
    for (const size_t levelLength : {8, 40}) {
      CAPTURE(length);
      CAPTURE(levelLength);
      const Site site(kSite);
      const std::string folder = DeepFolder(site / "archive", length, "a.zip", levelLength);
      const std::string archive = mw::JoinPath(folder, "a.zip");
      WriteTestFile(archive, kOldArchive);
      // A whole archive that an earlier version left beside one that it could not replace. Under Wine it is there even
      // where its path is too long, and then only the 8.3 form of the folder reaches it.
      const std::string left = mw::JoinPath(mw::ShortPath(folder), "~mw-a.zip.new");
      if (left.size() < MAX_PATH) WriteTestFile(left, kOldArchive);

      CHECK(Zip(archive, "replaced added") == kOk);
      CHECK(Zip(archive, "kept", "-D") == kOk);
      CHECK(Contents(archive) == Files{{"REPLACED", Prose(70000)}, {"ADDED", Noise(300)}});
      CHECK(NamesOf(FilesIn(folder)) == Names{"a.zip"});

      const std::string output = DeepFolder(site / "output", length, "REPLACED", levelLength);
      WriteTestFile(mw::JoinPath(output, "REPLACED"), "earlier");
      const Hook hook(kAnswerYes);
      CHECK(Extract(archive, output.c_str(), "", "replaced") == kOk);
      CHECK(FilesIn(output) == Files{{"REPLACED", Prose(70000)}});
    }
  }
}

TEST_CASE("the next open removes the temporary files that a killed engine left, but none that may be in use") {
  const Site site(kSite);
  const std::string temp = mw::TempFolder();
  const auto make = [&](const char* name, int hoursAgo) {
    const std::string path = mw::JoinPath(temp, name);
    REQUIRE(mw::SaveFile(path, "scratch"));
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    ULARGE_INTEGER ticks{.LowPart = time.dwLowDateTime, .HighPart = time.dwHighDateTime};
    ticks.QuadPart -= hoursAgo * 3600ull * 10'000'000;
    time = {ticks.LowPart, ticks.HighPart};
    const mw::File file = mw::File::Open(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
    REQUIRE(SetFileTime(file.Get(), nullptr, nullptr, &time));
    return path;
  };
  const std::string abandoned = make("ECPfff1.tmp", 2);
  const std::string young = make("ECPfff2.tmp", 0);
  const std::string busy = make("ECPfff3.tmp", 2);
  const std::string other = make("OTHfff4.tmp", 2);
  {
    const mw::File open = mw::File::Open(busy, GENERIC_READ, 0, OPEN_EXISTING);
    CHECK(OpenResult("a.zip", kOpenRead) == kOk);
  }
  CHECK_FALSE(mw::PathExists(abandoned));
  for (const std::string& kept : {young, busy, other}) {
    CHECK_MESSAGE(mw::PathExists(kept), kept);
    mw::RemoveFile(kept);
  }
}

TEST_CASE("an archive that is out of reach for a moment is not taken for an empty one") {
  const Site site(kSite);
  {
    const ImportPatch patch("FindFirstFileA", FindsNothing);
    CHECK(OpenResult("a.zip", kOpenOrCreate) == kAccessDenied);
  }
  {
    Archive archive("a.zip");
    std::optional<ImportPatch> patch(std::in_place, "CreateFileA", CannotReopen);
    CHECK(archive.Zip("*.") == kAccessDenied);
    patch.reset();
    CHECK(archive.Zip("added") == kAccessDenied);
  }
  CHECK(Contents("a.zip") == kNewContents);
}

TEST_CASE("a really full disk costs nothing") {
  const SmallDrive drive('F', 256);
  const std::string big = Noise(400000);
  const Site site({{"a.zip", kOldArchive}, {"BIG", big}, {"SMALL", "small"}});

  SUBCASE("under the archive") {
    WriteTestFile("F:\\a.zip", kOldArchive);
    CHECK(Zip("F:\\a.zip", "BIG", "-M") == kWriteFailed);
    CHECK(Zip("F:\\new.zip", "BIG", "-M") == kWriteFailed);
    CHECK(FilesIn("F:\\") == Files{{"a.zip", kOldArchive}});
    CHECK(Zip("F:\\a.zip", "SMALL", "-M") == kOk);
    CHECK(List("F:\\a.zip") == Names{"KEPT", "REPLACED", "SMALL"});
  }
  SUBCASE("under the temporary files, from where a small archive still moves to a roomy drive") {
    const std::string temp = mw::TempFolder();
    SetEnvironmentVariableA("TMP", "F:\\");
    CHECK(Zip("a.zip", "BIG", "-M") == kWriteFailed);
    CHECK((site.Read("a.zip") == kOldArchive));
    CHECK(Zip("a.zip", "SMALL") == kOk);
    SetEnvironmentVariableA("TMP", temp.c_str());
    CHECK(FilesIn("F:\\").empty());
  }
  SUBCASE("under a file that is being replaced") {
    REQUIRE(Zip("big.zip", "BIG") == kOk);
    CHECK(Extract("big.zip", "F:\\") == kWriteFailed);
    CHECK(FilesIn("F:\\").empty());
    WriteTestFile("F:\\BIG", "earlier");
    const Hook hook(kAnswerYes);
    CHECK(Extract("big.zip", "F:\\") == kWriteFailed);
    CHECK(FilesIn("F:\\") == Files{{"BIG", "earlier"}});
  }
  CHECK((site.Read("BIG") == big));
}

DWORD WINAPI SizeFails(HANDLE file, DWORD* high) {
  const DWORD size = Real<decltype(GetFileSize)>("GetFileSize")(file, high);
  if (size != 70000) return size;
  SetLastError(ERROR_CRC);
  return INVALID_FILE_SIZE;
}

TEST_CASE("a file that cannot be read whole is skipped, keeps its entry and is not moved") {
  const Site site(kSite);
  mw::File user;
  std::optional<ImportPatch> patch;
  std::string change;
  SUBCASE("in use") { user = mw::File::Open("REPLACED", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING); }
  SUBCASE("without a size") { patch.emplace("GetFileSize", SizeFails); }
  SUBCASE("of 2 GB") { site.Host("truncate -s 2G REPLACED"); }
  SUBCASE("of just over 4 GB") { site.Host("truncate -s 4294967300 REPLACED"); }
  SUBCASE("growing") { change = "echo more >> REPLACED"; }
  SUBCASE("shrinking") { change = "truncate -s 66000 REPLACED"; }
  SUBCASE("rewritten") { change = "echo other | dd of=REPLACED conv=notrunc"; }

  const Hook hook([&](const CPrintRecord& record) {
    if (record.itemDone > 0 && !change.empty()) site.Host(std::exchange(change, ""));
    return kAnswerOk;
  });
  CHECK(Zip("a.zip", "*.", "-M -.R") == kItemsSkipped);
  CHECK(mw::PathExists("REPLACED"));
  CHECK(!mw::PathExists("ADDED"));
  CHECK(Contents("a.zip") == Files{{"KEPT", Prose(3000)}, {"REPLACED", "old"}, {"ADDED", Noise(300)}});
  site.Host("unzip -t a.zip");
}

TEST_CASE("a file that changes after it was read is not moved") {
  const Site site(kSite);
  const Hook hook([&](const CPrintRecord& record) {
    if (record.itemName == std::string("ADDED")) site.Write("REPLACED", "later work");
    return kAnswerOk;
  });
  CHECK(Zip("a.zip", "*.", "-M") == kItemsSkipped);
  CHECK(site.Read("REPLACED") == "later work");
}

TEST_CASE("an archive whose directory has lost entries is not rewritten") {
  std::string damaged = kOldArchive;
  damaged.replace(damaged.rfind("PK\1\2"), 4, "PK\6\6");
  const Site site({{"a.zip", damaged}, {"ADDED", ""}});
  CHECK(Zip("a.zip", "ADDED", "-M") == kDamaged);
  CHECK(FilesIn(".") == Files{{"a.zip", damaged}, {"ADDED", ""}});
}

TEST_CASE("an abort stops the work at its next step and is used up by that") {
  const Site site(kSite);
  {
    const Hook hook([](const CPrintRecord& record) {
      if (record.itemDone > 0) ArchiveRequestAbort();
      return record.kind == RecordKind::Question ? kAnswerYes : kAnswerOk;
    });
    CHECK(Zip("a.zip", "*.", "-M") == kAborted);
    CHECK(Zip("new.zip", "*.", "-M") == kAborted);
    CHECK(Et4QUnZip("a.zip", "", "*.*", "") == kAborted);
    CHECK(Et4QUnZip("a.zip", "", "replaced", "") == kAborted);
    CHECK(FilesIn(".") == kSite);
  }
  ArchiveRequestAbort();
  CHECK(Test("a.zip") == kAborted);
  CHECK(Contents("a.zip") == kOldContents);
  ArchiveRequestAbort();
  CHECK(Zip("a.zip", "*.") == kOk);
}

TEST_CASE("the percentage left") {
  CHECK(ArchivePercentLeft(0, 0) == 0);
  CHECK(ArchivePercentLeft(-5, -9) == 0);
  CHECK(ArchivePercentLeft(200, 50) == 75);
  CHECK(ArchivePercentLeft(200, -1) == 100);
  CHECK(ArchivePercentLeft(100000000, 50000000) == 50);
}

}  // namespace
}  // namespace archive::test
