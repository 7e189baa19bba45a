// What watching costs an installer of 1,000 files, and what the engine adds before and after it.
#include <algorithm>
#include <atomic>

#include "standins/capture/tests/test_monitor.h"
#include "support/file.h"
#include "support/text.h"
#include "testkit/bench.h"
#include "testkit/testkit.h"
#include "undo/engine/monitor/imonitor.h"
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

// A whole recording, timed by the engine's events.
class TimedRecording {
 public:
  TimedRecording() {
    const ScratchFolder folder;
    MonitorParams params{.flags = IMON_FLAG_REGSNAPSHOT | IMON_FLAG_CLIENTMODE4,
                         .callerValue = reinterpret_cast<DWORD>(this),
                         .callback = OnEvent};
    mw::CopyText(params.program, sample::kLarge.program);
    mw::CopyText(params.archive, folder.Path());
    MonitorHandle* handle = nullptr;
    REQUIRE(IMonitor_Begin(&params, &handle) == IMON_OK);
    REQUIRE(WaitUntil([&] { return isOver_.load(); }, 2 * kPatience));
    REQUIRE(IMonitor_Stop(handle) == IMON_OK);
    REQUIRE(IMonitor_PostProcess(handle) == IMON_OK);
    REQUIRE(WaitUntil([&] { return isClosed_.load(); }, 2 * kPatience));
    REQUIRE(isArchived_);
  }

  double snapshots = 0;  // both, and their comparison
  double packing = 0;    // from the check of the change logs to the finished archive

 private:
  static DWORD WINAPI OnEvent(ProgressMessage* message) {
    reinterpret_cast<TimedRecording*>(message->callerValue)->Note(*message);
    return TRUE;
  }

  void Note(const ProgressMessage& message) {
    switch (message.code) {
      case IMON_EVT_REGSNAP_BEGIN:
        stepStart_ = GetTickCount();
        break;
      case IMON_EVT_REGSNAP_END:
        snapshots += GetTickCount() - stepStart_;
        stepStart_ = GetTickCount();
        break;
      case IMON_EVT_OVER:
        isOver_ = true;
        break;
      case IMON_EVT_ARCHIVED:
        packing = GetTickCount() - stepStart_;
        isArchived_ = message.p1 == 0;
        break;
      case IMON_EVT_CLOSED:
        isClosed_ = true;
        break;
    }
  }

  DWORD stepStart_ = 0;
  bool isArchived_ = false;
  std::atomic<bool> isOver_ = false;
  std::atomic<bool> isClosed_ = false;
};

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

  REQUIRE(mw::RemoveTree(sample::kProgramFolder));
  const TimedRecording recording;
  Report("Its registry snapshots, against unwatched", recording.snapshots, std::ranges::min(unwatched), "ms",
         kNoTarget);
  Report("Its packing, against unwatched", recording.packing, std::ranges::min(unwatched), "ms", kNoTarget);
}
