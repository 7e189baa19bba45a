// How the store scales, and what a registry snapshot costs beyond reading the registry.
#include <cmath>

#include "support/registry.h"
#include "testkit/bench.h"
#include "undo/engine/tests/dif_test_kit.h"

using namespace mw::test;
using namespace undo::test;

namespace {

constexpr int kFew = 2'000;
constexpr int kMany = 20'000;
constexpr int kRuns = 5;

double TimeToAdd(int count, DifRecord (*recordOf)(int number)) {
  // A prime that divides neither count: every number comes once, out of order.
  constexpr int kStride = 7919;
  // The small file is built several times over, so that both measurements last alike and meet the same load.
  const int files = kMany / count;
  const auto build = [&] {
    for (int file = 0; file < files; ++file) {
      Dif dif;
      for (int turn = 0; turn < count; ++turn) dif.Add(recordOf(turn * kStride % count));
      CHECK(dif.Header().statistics.liveRecords == count);
    }
  };
  return Milliseconds(build, kRuns) / files;
}

void Enumerate(HKEY key) {
  static char valueName[32768];
  static BYTE data[32768];
  for (DWORD index = 0;; ++index) {
    DWORD nameSize = sizeof valueName;
    DWORD size = sizeof data;
    DWORD type = 0;
    const LONG result = RegEnumValueA(key, index, valueName, &nameSize, nullptr, &type, data, &size);
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) break;
  }
  char name[512];
  for (DWORD index = 0; RegEnumKeyA(key, index, name, sizeof name) == ERROR_SUCCESS; ++index) {
    if (const auto subkey = mw::RegKey::Open(key, name)) Enumerate(subkey->Get());
  }
}

}  // namespace

TEST_CASE("adding records") {
  const struct {
    const char* title;
    DifRecord (*recordOf)(int);
  } kShapes[] = {
      {"files in many folders",
       [](int n) { return Record(kAdded, kFile, mw::Format("C:\\App\\d%d\\f%d", n / 20, n)); }},
      {"files in one folder", [](int n) { return Record(kAdded, kFile, mw::Format("C:\\App\\file%d.dat", n)); }},
      {"values in one key", [](int n) { return Record(kAdded, kValue, "HKLM\\Software\\App", std::to_string(n)); }},
  };
  for (const auto& [title, recordOf] : kShapes) {
    Report(mw::Format("Adding 20,000 %s / 2,000", title), TimeToAdd(kMany, recordOf), TimeToAdd(kFew, recordOf), "ms",
           AtMost(15));
  }
}

TEST_CASE("registry snapshot") {
  const ScratchFolder folder;
  // In turns, so that a change of the machine's load hits both alike.
  double bare = INFINITY;
  double snapshot = INFINITY;
  const auto enumerate = [] {
    Enumerate(HKEY_CURRENT_USER);
    Enumerate(HKEY_LOCAL_MACHINE);
  };
  const auto take = [&] { CHECK(MAKEDIF_CreateRegSnapshot(nullptr, 0, (folder / "all.snp").c_str(), nullptr) == 0); };
  for (int turn = 0; turn < 3; ++turn) {
    bare = std::min(bare, Milliseconds(enumerate, 1));
    snapshot = std::min(snapshot, Milliseconds(take, 1));
  }
  Report("Registry snapshot / bare enumeration", snapshot, bare, "ms", AtMost(1.3));
}
