// Fixes that are slow, are cancelled or fail, through the real windows.
#include "pages/testing/held_samples.h"
#include "pages/testing/host_driver.h"
#include "support/file.h"

using namespace mw::test;

namespace {

struct CheckedUp {
  CheckedUp() { host.Follow("Check this computer", "Summary"); }

  SampleProblems samples;
  HostDriver host;
  ExpectBoxes boxes;
};

}  // namespace

TEST_CASE_FIXTURE(CheckedUp, "Cancel stops Fix all after the running fix, and the rest can be fixed later") {
  WhileHeld([&] { host.Press("Fix all"); },
            [&] {
              CHECK(WaitUntil([&] { return host.Status() == "Fixing problem 1 of 4 ..."; }));
              CHECK_FALSE(host.Tab("Undo").IsEnabled());
              host.Screenshot("checkup_fixing_all");
              host.Placeholder("Stop").Send(BM_CLICK);
            });
  CHECK(boxes.Next().text.starts_with("AutoFix stopped."));
  host.WaitForPage("Problems");
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
  CHECK_FALSE(mw::PathExists(kSampleNeeded));

  host.Follow("Back to summary", "Summary");
  host.Press("Fix all");
  CHECK(boxes.Next().text.starts_with("All of your problems could not be fixed automatically."));
  host.WaitForPage("Problems");
  CHECK(mw::PathExists(kSampleNeeded));
  CHECK(host.Tab("Undo").IsEnabled());
  host.Screenshot("checkup_remaining");
}

TEST_CASE_FIXTURE(CheckedUp, "a fix that fails leads to the solutions, and closing the window lets a fix finish") {
  constexpr int kStubbornRow = 3;
  ExpectBoxes questions({IDYES});
  host.Follow("View critical", "Problems");
  host.List("FixingProblems").SelectLine(kStubbornRow);
  host.Follow("Fix", "Details");
  host.WaitForText("A device does not answer.");

  host.Follow("Back to problems", "Problems");
  host.List("FixingProblems").SelectLine(0);
  WhileHeld([&] { host.Press("Fix"); }, [&] { host.Frame().Send(WM_CLOSE); });
  host.Close();
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
}
