// What is arranged for the next start. That Windows then carries it out is part of the undo's tests.
#include "support/next_start.h"

#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw::test;

TEST_CASE("on 9x every line lands inside [rename], and a later move replaces an earlier one" *
          doctest::skip(mw::IsWindowsNT())) {
  const std::string script = mw::WindowsFolder() + "\\WININIT.INI";
  CHECK(mw::DeleteAtNextStart("C:\\A"));
  CHECK(ReadTestFile(script) == "[rename]\r\nNUL=C:\\A\r\n");

  WriteTestFile(script, "[first]\r\nx=1\r\n[Rename]\r\nNUL=C:\\A\r\n\r\n[last]\r\ny=2");
  WriteTestFile("C:\\A long name.txt", "x");
  CHECK(mw::MoveAtNextStart("C:\\OLD", "C:\\T"));
  CHECK(mw::DeleteAtNextStart("C:\\A long name.txt"));
  CHECK(mw::MoveAtNextStart("C:\\NEW", "C:\\T"));
  CHECK(!mw::RemoveFolderAtNextStart("C:\\F"));
  CHECK(ReadTestFile(script) ==
        "[first]\r\nx=1\r\n[Rename]\r\nNUL=C:\\A\r\nNUL=" + mw::ShortPath("C:\\A long name.txt") +
            "\r\nC:\\T=C:\\NEW\r\n\r\n[last]\r\ny=2\r\n");
  CHECK(ReadTestFile(script).find("long name") == std::string::npos);
}

TEST_CASE("on NT a move is told to replace its target" * doctest::skip(!mw::IsWindowsNT())) {
  WriteTestFile("C:\\NEW", "x");
  CHECK(mw::MoveAtNextStart("C:\\NEW", "C:\\T"));
  const auto key = mw::RegKey::Open(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager");
  const std::string pending = key.value().Value("PendingFileRenameOperations").value().data;
  CHECK(mw::ReplaceAll(pending, {"\0", 1}, "|") == R"(\??\C:\NEW|!\??\C:\T||)");
}
