#include "common/dllog/dllog.h"

#include "testkit/testkit.h"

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
