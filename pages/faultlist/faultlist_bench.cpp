// Filling the problem list takes time in proportion to the number of problems.
#include "pages/faultlist/faultlist.h"
#include "standins/mwprbmgr/samples/sample_problems.h"
#include "testkit/bench.h"
#include "testkit/list_holder.h"

using namespace mw::test;

namespace {

double FillingTime(int count) {
  SampleProblems samples({SAMPLE_MISSING_FILE});
  samples.PlantMissingFiles(count);
  const ListHolder holder;
  ShowWindow(holder.Page(), SW_SHOW);
  constexpr int kRuns = 7;
  return Milliseconds(
      [&] {
        FaultList list(holder.Placeholder(), 1, &samples.Manager(), &samples.Problems(), true);
        list.PopulateProblemList(kLevelPotential);
        REQUIRE(list.GetNumberOfProblemsListed() == count);
      },
      kRuns);
}

}  // namespace

TEST_CASE("filling the list") {
  const double few = FillingTime(200);
  Report("Problem list: filling 2,000 problems against 200", FillingTime(2000), few, "ms", AtMost(12));
}
