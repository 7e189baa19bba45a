#include "common/dllog/dllog.h"

#include <cstdlib>
#include <string>

#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

TEST_CASE("the exports have their ordinals") {
  CheckOrdinals("dllog.dll", 1, {"CloseTheFile", "OpenTheFile", "StringToFile"});
}

TEST_CASE("every line goes to the one log of the process") {
  const ScratchFolder folder;
  const HANDLE other = OpenTheFile(folder.Write("other.log", "earlier").c_str());
  REQUIRE(other != INVALID_HANDLE_VALUE);

  CHECK(StringToFile(nullptr, "abc", "", 0));
  CHECK(StringToFile(other, "x", "%s", 12345));
  CHECK_FALSE(StringToFile(nullptr, "", "y", 0));
  CloseTheFile(other);

  CHECK(ReadTestFile("C:\\Work\\DLLOG.LOG") == "0 > abc \r\n12345 > x %s\r\n");
  CHECK(folder.Read("other.log").empty());
}

TEST_CASE("failures are answered, not shown") {
  CHECK(OpenTheFile(nullptr) == INVALID_HANDLE_VALUE);
  CHECK(OpenTheFile("C:\\missing\\a.log") == INVALID_HANDLE_VALUE);
  const FailingWrite failing(1);
  CHECK_FALSE(StringToFile(nullptr, "abc", "", 0));
}

TEST_CASE("a second process empties the log, and then the lines of both are written whole at its end") {
  // Far more than the writer leaves, so that a line written where this process had got to would lie beyond the end.
  for (int number = 0; number < 200; ++number) REQUIRE(StringToFile(nullptr, "before", "the writer", 0));
  constexpr int kWritten = 300;
  const RunningProgram writer(FixturePath("dllog_writer.exe") + Format(" %d", kWritten));
  int mine = 0;
  while (writer.IsRunning()) CHECK(StringToFile(nullptr, "mine", std::to_string(mine++).c_str(), 0));
  CHECK(writer.Finish().code == 0);
  CHECK(StringToFile(nullptr, "mine", "last", 0));

  const std::string log = ReadTestFile("C:\\Work\\DLLOG.LOG");
  CHECK(log.find('\0') == std::string::npos);
  REQUIRE(log.ends_with("\r\n"));
  int theirs = 0;
  int lastOfMine = -1;
  for (const std::string_view line : SplitLines(log)) {
    INFO(std::string(line));
    if (line.starts_with("0 > writer ")) {
      CHECK(line == Format("0 > writer %d", theirs++));
    } else if (line != "0 > mine last") {
      REQUIRE(line.starts_with("0 > mine "));
      const int number = std::atoi(std::string(line.substr(9)).c_str());
      CHECK(line == Format("0 > mine %d", number));
      CHECK(number > lastOfMine);
      lastOfMine = number;
    }
  }
  CHECK(theirs == kWritten);
  CHECK(log.ends_with("0 > mine last\r\n"));
}
