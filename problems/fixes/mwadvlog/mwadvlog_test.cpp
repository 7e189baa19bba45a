// The lines that reach the text log of fixes.
#include "problems/fixes/mwadvlog/mwadvlog.h"

#include "interfaces/mwutil32.h"
#include "support/file.h"
#include "support/path.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

// What has been logged since the last call.
std::string TakeLog() {
  const std::string path = mw::JoinPath(mw::WindowsFolder(), kFixLogFileName);
  const std::string log = mw::ReadWholeFile(path).value_or("");
  mw::RemoveFile(path);
  return log;
}

}  // namespace

TEST_CASE("each action becomes one line, with doubled quotation marks") {
  CHECK(LogCopyFile(0, "C:\\A.TXT", "C:\\B") == 1);
  CHECK(LogIniEntryChanges(0, "boot", "shell", "", "100%s", "system.ini") == 1);
  CHECK(LogRegistryChanges(0, "Name", "HKLM", "Sub", "1", "2", "write") == 1);
  CHECK(TakeLog() == R"(Copied File: ""C:\A.TXT"" to the directory: ""C:\B"")"
                     "\r\n"
                     R"(Changed Entry ""shell"" in Section ""boot"" in File:""system.ini"" from """" to ""100%s"")"
                     "\r\n"
                     R"(Changed Registry Name: ""Name"" in ""HKLM"", Subkey ""Sub"" from <1> to <2> in ""write"" mode.)"
                     "\r\n");
}

TEST_CASE("a long line is cut") {
  CHECK(LogCopyFile(0, std::string(2000, 'x').c_str(), "C:\\") == 1);
  CHECK(TakeLog().size() == 1023 + 2);
}

TEST_CASE("a missing text and a failed write answer 0") {
  CHECK(LogIniEntryChanges(0, "s", "e", "a", "b", nullptr) == 0);
  CHECK(TakeLog().empty());
  const FailingWrite failing(1);
  const int logged = LogCopyFile(0, "a", "b");
  CHECK(logged == 0);
}
