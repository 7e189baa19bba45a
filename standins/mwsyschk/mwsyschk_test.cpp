// Which lines of CONFIG.SYS count as dead, and that their fix touches no other.
#include "standins/mwsyschk/mwsyschk.h"

#include "problems/model/problem_dll.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

constexpr char kConfig[] = "C:\\CONFIG.SYS";

// Checks a CONFIG.SYS with that content; gives the fix's result, or nothing when no problem is found.
std::optional<int> CheckAndFix(const std::string& content) {
  WriteTestFile("C:\\DOS\\GOOD.SYS", "driver");
  WriteTestFile(kConfig, content);
  HGLOBAL list = nullptr;
  CHECK(CheckDeviceLines(nullptr, &list, 0) == kCheckRan);
  if (!list) return std::nullopt;
  ProblemElem* problem = ElementsOf<ProblemElem>(LockProblemList(&list)).at(0);
  problem->fixScope = kGroupFix;
  const int result = RemoveDeadDeviceLines(nullptr, 0, 0, 0, problem);
  FreeProblemList(&list);
  return result;
}

}  // namespace

TEST_CASE("a line is left alone unless its driver is surely missing") {
  CHECK_FALSE(
      CheckAndFix("DEVICE = c:\\dos\\good.sys/X\r\nDEVICE=DOS\\GOOD.SYS\r\nDEVICEHIGH /L:1,12 =\\DOS\\GOOD.SYS\r\n"
                  "DEVICE=A:\\FLOPPY.SYS\r\nDEVICE=Q:\\NET.SYS\r\nSET DEVICE=C:\\NONE\r\n;DEVICE=C:\\NONE\r\n"));
}

TEST_CASE("dead lines go, also the last one of the file") {
  CHECK(CheckAndFix("DEVICE=GONE.SYS /A\r\nDEVICE=GONE.SYS\r\nDEVICEHIGH /L:1 =C:\\NO\\GONE.SYS\r\n") == 1);
  CHECK(ReadTestFile(kConfig).empty());
}

TEST_CASE("a sound line that begins like a dead one is never removed in its place") {
  const std::string content = "DEVICE=C:\\DOS\\GOOD.SYS\r\nDEVICE=C:\\DOS\\GOOD\r\n";
  CHECK(CheckAndFix(content) == 0);
  CHECK(ReadTestFile(kConfig) == content);
}

TEST_CASE("a file that is no text stops the check") {
  WriteTestFile(kConfig, std::string("DEVICE=GONE.SYS\0", 16));
  HGLOBAL list = nullptr;
  CHECK(CheckDeviceLines(nullptr, &list, 0) == kCheckStopped);
}
