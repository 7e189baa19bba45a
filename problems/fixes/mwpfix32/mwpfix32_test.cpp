// The printer fixes, with the real driver locator behind them.
#include "problems/fixes/mwpfix32/mwpfix32.h"

#include "problems/planting/planted_problems.h"
#include "support/file.h"
#include "support/path.h"
#include "testkit/testkit.h"

using namespace mw::test;

TEST_CASE("a missing driver is copied and logged, and one that is there or nowhere is not") {
  const planted::FileChange driver = planted::MissingPrinterDriver();
  const std::string name(mw::FileNameOf(driver.path));
  ProblemElem problem;
  problem.AddParameter(name.c_str());
  CHECK(LocateAndCopyTheDriver(nullptr, 0, 0, 0, &problem) == 1);
  CHECK(problem.fixResult == 1);
  CHECK(mw::ReadWholeFile(driver.path) == driver.fixed);
  REQUIRE(problem.fixJournal);
  CHECK(problem.fixJournal->records.at(0).code == kOpFileCopied);
  CHECK(problem.fixJournal->records.at(0).texts == std::vector{name, mw::SystemFolder()});

  for (const std::string& other : {name, std::string("NOWHERE.DRV"), "..\\CABS\\" + name}) {
    ProblemElem unfixable;
    unfixable.AddParameter(other.c_str());
    unfixable.fixResult = 1;
    CHECK(LocateAndCopyTheDriver(nullptr, 0, 0, 0, &unfixable) == 0);
    CHECK(unfixable.fixResult == 0);
    CHECK_FALSE(unfixable.fixJournal);
  }
}

TEST_CASE("a problem that names no driver is reported and left alone") {
  ProblemElem problem;
  problem.fixResult = 1;
  ExpectBoxes boxes;
  CHECK(LocateAndCopyTheDriver(nullptr, 0, 0, 0, &problem) == 0);
  const Box box = boxes.Next();
  CHECK(box.title == "Mendwell - Message");
  CHECK(box.text == "Internal fix information is corrupted.  Unable to fix the problem.");
  CHECK(problem.fixResult == 1);
}

TEST_CASE("the conditions follow the fix scope, and the common string is the target folder") {
  ProblemElem problem;
  for (const int scope : {kItemFix, kGroupFix}) {
    problem.fixScope = scope;
    CHECK(is_group_fix(nullptr, 0, 0, 0, &problem) == scope);
    CHECK(is_item_fix(nullptr, 0, 0, 0, &problem) == !scope);
  }
  CHECK(is_item_fix(nullptr, 0, 0, 0, nullptr) == 0);
  CHECK(std::string(ReturnCommonResStrForIndex(&problem, 1001)) == mw::SystemFolder());
  CHECK_FALSE(ReturnCommonResStrForIndex(&problem, 1000));
  CHECK_FALSE(problem.commonString);
}
