// How the time to analyse and to restore grows with the number of records.
#include "support/file.h"
#include "support/path.h"
#include "testkit/bench.h"
#include "undo/engine/restore_tests/recorded_install.h"

using namespace mw;
using namespace mw::test;
using namespace undo::test;

namespace {

constexpr int kFew = 2'000;
constexpr int kMany = 20'000;
constexpr double kMostGrowth = 15;
constexpr int kPerFolder = 100;
constexpr char kBenchKey[] = "Software\\Bench";

using Fill = std::function<void(RecordedInstall& install, const std::string& folder, int records)>;

struct Times {
  double analysing;
  double restoring;
};

// Wine reads a whole folder to create a file in it, so Linux lays the empty files out: `format` with 1 to `count`.
void CreateFiles(const std::string& folder, const char* format, int count) {
  CreateFolders(folder);
  REQUIRE(OnHost(Format("seq -f '%s' %d | xargs touch", format, count), folder).code == 0);
}

Times Measure(const Fill& fill, int records) {
  const ScratchFolder folder;
  const ScratchKey key(HKEY_LOCAL_MACHINE, kBenchKey);
  RecordedInstall install;
  fill(install, folder / "App", records);
  const std::string archive = install.Pack();

  const double analysing = Milliseconds([&] { Analysed{archive}; }, 2);
  Analysed analysed(archive);
  return {analysing, Milliseconds([&] { CHECK(analysed.Undo().failures == 0); }, 1)};
}

void Compare(const std::string& subject, const Fill& fill) {
  const Times few = Measure(fill, kFew);
  const Times many = Measure(fill, kMany);
  Report("Analysing 20,000 against 2,000 " + subject, many.analysing, few.analysing, "ms", AtMost(kMostGrowth));
  Report("Restoring 20,000 against 2,000 " + subject, many.restoring, few.restoring, "ms", AtMost(kMostGrowth));
}

}  // namespace

TEST_CASE("added files in one folder") {
  Compare("added files in one folder", [](RecordedInstall& install, const std::string& folder, int records) {
    install.Folder(kAdded, folder);
    CreateFiles(folder, "f%g.txt", records);
    for (int n = 1; n <= records; ++n) install.File(JoinPath(folder, Format("f%d.txt", n)), kNone, "new");
  });
}

// Spread over folders, because each replacement creates a file, which in one large folder measures only Wine.
TEST_CASE("replaced files") {
  Compare("replaced files", [](RecordedInstall& install, const std::string& folder, int records) {
    CreateFiles(std::string(FolderOf(install.SavedVersion(1))), "%05g", records);
    for (int n = 0; n < records; ++n) {
      install.File(JoinPath(folder, Format("%d\\f%d.txt", n / kPerFolder, n)), "old", "new");
    }
  });
}

TEST_CASE("values in one key") {
  Compare("values in one key", [](RecordedInstall& install, const std::string&, int records) {
    install.Key(kAdded, kBenchKey);
    for (int n = 0; n < records; ++n) install.Value(kBenchKey, Format("v%d", n), kNone, Text("new"));
  });
}

TEST_CASE("entries in one INI section") {
  Compare("entries in one INI section", [](RecordedInstall& install, const std::string& folder, int records) {
    std::string text = "[a]\r\n";
    for (int n = 0; n < records; ++n) text += Format("k%d=1\r\n", n);
    install.IniFile(folder + ".ini", text, ReplaceAll(text, "=1", "=2"));
  });
}
