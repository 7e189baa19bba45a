// The time of a conflict check grows in step with its database.
#include "problems/fixes/mwconflc/mwconflc.h"
#include "problems/model/problem_dll.h"
#include "problems/planting/planted_problems.h"
#include "support/text.h"
#include "testkit/bench.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

// Every tenth entry matches. All keys are as long as real ones, whose first part is a checksum of ten digits or so: a
// key that grew with the count would cost more in the larger database for its length alone.
double CheckTime(int entryCount) {
  const ScratchFolder folder;
  const std::string application = folder.Write("APP.EXE", "an application");
  std::string entries;
  for (int i = 0; i < entryCount; ++i) {
    const std::string owner = i % 10 == 0 ? "{" + application + "}" : std::to_string(4'000'000'000u + i);
    entries += mw::Format("%s,D%06d.DRV=0,TRUE,PATCH_SOFTWARE,,,,,,note\r\n", owner.c_str(), i);
  }
  planted::ConflictDatabase(folder / "conflicts.db", application, entries);

  return Milliseconds(
      [&] {
        HGLOBAL list = nullptr;
        REQUIRE(GetConflictFromIni(nullptr, &list, 0) == kCheckRan);
        REQUIRE(ElementsOf<ProblemElem>(LockProblemList(&list)).at(0)->subProblems->get_num() == entryCount / 10);
        FreeProblemList(&list);
      },
      5);
}

}  // namespace

TEST_CASE("conflict check") {
  const double small = CheckTime(2'000);
  Report("conflict check: 20,000 entries against 2,000", CheckTime(20'000), small, "ms", AtMost(12));
}
