// A monitor runs on a thread of this process, so that its handles and its heap can be counted.
#include "agents/mwdskmon/disk_monitor.h"
#include "standins/hooking/process_list.h"
#include "testkit/bench.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

double ProcessorMilliseconds(HANDLE thread) {
  FILETIME created, ended, kernel, user;
  REQUIRE(GetThreadTimes(thread, &created, &ended, &kernel, &user));
  return (kernel.dwLowDateTime + user.dwLowDateTime) / 10'000.0;
}

}  // namespace

TEST_CASE("a monitor is idle between ticks, and ticks leave nothing behind") {
  const mw::Handle thread = mw::StartThread([] { diskmon::DiskMonitor().Run(""); });
  const Window window = WaitForWindowOfClass(diskmon::kWindowClass);
  const auto tick = [&](int times) {
    for (int i = 0; i < times; ++i) window.Send(WM_TIMER, mw::kMonitorTimerId);
  };
  const auto handles = [] { return hooking::OwnHandlesWith(MAXDWORD).size(); };
  tick(100);

  const size_t handlesBefore = handles(), heapBefore = HeapBytesInUse();
  tick(10'000);
  Report("Monitor: heap after / before 10,000 ticks", HeapBytesInUse(), heapBefore, "B", AtMost(1));
  Report("Monitor: handles after / before 10,000 ticks", handles(), handlesBefore, "", AtMost(1));

  constexpr DWORD kIdle = 5000;
  const double busyBefore = ProcessorMilliseconds(thread.Get());
  Sleep(kIdle);
  Report("Monitor: processor time / time between ticks", ProcessorMilliseconds(thread.Get()) - busyBefore, kIdle, "ms",
         AtMost(0));
  window.Close();
  JoinThread(thread.Get());
}
