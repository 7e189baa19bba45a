// What watching costs an installer of 1,000 files.
#include <algorithm>

#include "standins/capture/tests/test_monitor.h"
#include "support/file.h"
#include "testkit/bench.h"
#include "testkit/testkit.h"
#include "undo/installers/sample_installers.h"

using namespace mw::test;

namespace {

constexpr int kRuns = 5;

void Install() { REQUIRE(mw::StartProgram(sample::kLarge.program).value().Wait() == 0u); }

// From the launch until the change log is written.
double InstallWatched() {
  const ScratchFolder folder;
  TestMonitor monitor(folder.Path());
  const auto watch = [&] {
    REQUIRE(monitor.Launch(sample::kLarge.program, "") == change_monitor::kOk);
    monitor.WaitUntilOver();
  };
  const double time = Milliseconds(watch, 1);
  REQUIRE(monitor.Records().size() > 1000);
  return time;
}

}  // namespace

TEST_CASE("a 1,000-file installer") {
  std::vector<double> unwatched;
  std::vector<double> watched;
  for (int run = 0; run < kRuns; ++run) {
    REQUIRE(mw::RemoveTree(sample::kProgramFolder));
    unwatched.push_back(Milliseconds(Install, 1));
    REQUIRE(mw::RemoveTree(sample::kProgramFolder));
    watched.push_back(InstallWatched());
  }
  Report("A 1,000-file installer watched, against unwatched", std::ranges::min(watched), std::ranges::min(unwatched),
         "ms", AtMost(1.5));
}
