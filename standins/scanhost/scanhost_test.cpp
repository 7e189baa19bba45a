// The check-up page, in the host.
#include "pages/testing/held_samples.h"
#include "pages/testing/host_driver.h"
#include "support/file.h"

using namespace mw::test;

TEST_CASE("a check-up shows its progress, and one that is stopped or incomplete says so") {
  const SampleProblems samples;
  const HostDriver host;
  WhileHeld([&] { host.Press("Check this computer"); },
            [&] {
              host.WaitForText("Checking the samples");
              CHECK(host.Status().starts_with("Check "));
              CHECK(host.Progress() > 0);
              CHECK_FALSE(host.Tab("Home").IsEnabled());
              host.Screenshot("checkup_running");
              host.Placeholder("canBtn").Send(BM_CLICK);
            });
  host.WaitForText("The check-up was stopped.");
  CHECK(host.Tab("Home").IsEnabled());
  CHECK(host.Progress() == std::nullopt);

  REQUIRE(RegisterProblemCheck("Lost check", "nosuchdll", "Check", kLevelCritical));
  host.Press("Check again");
  host.WaitForText("These checks could not be carried out: Lost check.");
  host.Screenshot("checkup_incomplete");
  host.Follow("See what was found", "Summary");
  host.WaitForText("2 Critical Problems Found");

  REQUIRE(UnregisterProblemCheck("Lost check"));
  samples.Fix(samples.Find(SAMPLE_BROKEN_LINES));
  host.Press("Check again");
  host.WaitForText("1 Critical Problems Found");
}

TEST_CASE("each check-up names the checks that found problems in the default subject of a report") {
  const SampleProblems samples;
  REQUIRE(RegisterProblemCheck("Lost check", "nosuchdll", "Check", kLevelCritical));
  const HostDriver host;
  const auto subject = [&] {
    host.Follow("Support", "Support");
    return host.Edit("Subject").Text();
  };
  host.Press("Check this computer");
  host.WaitForText("These checks could not be carried out: Lost check.");
  CHECK(subject() == "I'm having problems with my computer's Sample problems");

  REQUIRE(UnregisterProblemCheck("Lost check"));
  for (const char* path : {kSampleConfig, kSampleWantedList, kSampleJunk, kSampleStubborn, kSampleAdvice}) {
    REQUIRE(mw::RemoveFile(path));
  }
  host.Follow("Home", "Home");
  host.Follow("Check this computer", "Summary");
  CHECK(subject() == "I'm having problems with my computer");
}
