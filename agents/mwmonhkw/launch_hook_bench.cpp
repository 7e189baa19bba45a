#include "agents/mwmonhkw/launch_notice.h"
#include "testkit/bench.h"
#include "testkit/testkit.h"

using namespace mw::test;

TEST_CASE("the start of a program that is not ticked") {
  const auto start = [] { return Milliseconds([] { mw::StartCommand(FixturePath("window_tool.exe"))->Wait(); }, 15); };
  const double unhooked = start();
  const RunningProgram monitor("MWMONHKW.exe /START");
  WaitForWindowOfClass(eventmon::kWindowClass).Send(WM_NULL);
  Report("Launch hook: a program's start with / without it", start(), unhooked, "ms", AtMost(1.1));
}
