#include "programs/mwaf32/mwaf32.h"

#include <list>
#include <map>

#include "support/file.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;
using namespace std::string_literals;

namespace {

struct Options : ScratchKey {
  Options() : ScratchKey(HKEY_LOCAL_MACHINE, af::kOptionsKey) {}
};

}  // namespace

TEST_CASE("another program finds the nine calls in MwVerify.exe, by name and by ordinal") {
  const Module program(LoadLibraryA("MwVerify.exe"));
  REQUIRE(program);
  const std::initializer_list<const char*> names = {"_AFCreateKey@24",    "_AFGetOptionBin@12", "_AFGetOptionInt@8",
                                                    "_AFGetOptionStr@12", "_AFLog@20",          "_AFReadKey@24",
                                                    "_AFSetOptionBin@12", "_AFSetOptionInt@8",  "_AFSetOptionStr@8"};
  CheckOrdinals("MwVerify.exe", 1, names);
  for (const char* name : names) {
    CHECK(FindExport<void>(program.Get(), name) == FindExport<void>(GetModuleHandleA("mwaf32.dll"), name));
  }
}

TEST_CASE_FIXTURE(Options, "options come back as they were set, and a text always ends within its buffer") {
  char buffer[4] = "old";
  CHECK(AFGetOptionInt("Number", 5) == 5);
  CHECK(AFGetOptionStr("Text", buffer, sizeof buffer) == 0);
  CHECK(buffer == ""s);
  CHECK(AFGetOptionStr("Text", nullptr, 77) == 77);

  CHECK(AFSetOptionInt("Number", -3) == af::kDone);
  CHECK(AFGetOptionInt("Number", 5) == -3);
  CHECK(AFSetOptionStr("Text", "abc") == af::kDone);
  CHECK(RegKey::Open(Root(), Path())->Value("Text")->data == "abc\0"s);
  CHECK(AFGetOptionStr("Text", buffer, sizeof buffer) == 4);
  CHECK(buffer == "abc"s);

  CHECK(AFSetOptionBin("Bytes", "wxyz", 4) == af::kDone);
  CHECK(AFGetOptionBin("Bytes", buffer, sizeof buffer) == 4);
  CHECK(FieldText(buffer) == "wxyz");
  CHECK(AFGetOptionStr("Bytes", buffer, sizeof buffer) == 0);
  CHECK(buffer == ""s);
}

TEST_CASE("any key can be written and read, and a failed read leaves the buffer alone") {
  const ScratchKey scratch;
  const std::string key = scratch / "New";
  char buffer[] = "unchanged";
  CHECK(AFReadKey(scratch.Root(), key.c_str(), "", buffer, sizeof buffer, REG_SZ) == af::kRegistryFailure);
  CHECK(AFCreateKey(scratch.Root(), key.c_str(), "", "abc", 3, REG_BINARY) == af::kDone);
  CHECK(AFReadKey(scratch.Root(), key.c_str(), "", buffer, 2, REG_SZ) == af::kRegistryFailure);
  CHECK(buffer == "unchanged"s);
  CHECK(AFReadKey(scratch.Root(), key.c_str(), "", buffer, sizeof buffer, REG_SZ) == af::kDone);
  CHECK(buffer == "abc"s);
}

TEST_CASE_FIXTURE(Options, "the log lies above the current folder, has two forms of entry, and reports its failures") {
  CHECK(AFLog(1, "A", "", "", "not for the file") == af::kDone);
  CHECK(ReadRegString(Root(), Path(), "ErrorTraceFile") == "C:\\DLAF.log");
  CHECK_FALSE(PathExists("C:\\DLAF.log"));

  CHECK(AFLog(2, "B", nullptr, "unused", "short") == af::kDone);
  CHECK(AFLog(3, "C", "from", "to", "long") == af::kDone);
  const std::string log = ReadTestFile("C:\\DLAF.log");
  const auto lines = SplitLines(log);
  REQUIRE(lines.size() == 8);
  CHECK(log == Format("%s\r\nB short\r\n\r\n%s\r\nID: C long\r\nSource: from\r\nTarget: to\r\n\r\n",
                      std::string(lines[0]).c_str(), std::string(lines[3]).c_str()));
  CHECK(lines[0].size() == "01/02/100 03:04:05"s.size());

  {
    const FailingWrite fullDisk(1);
    CHECK(AFLog(2, "D", "", "", "lost") == af::kLogNotWritten);
  }
  AFSetOptionStr("ErrorTraceFile", "C:\\no folder\\DLAF.log");
  CHECK(AFLog(2, "E", "", "", "lost") == af::kLogNotWritten);
  AFSetOptionInt("ErrorTraceActive", 0);
  CHECK(AFLog(2, "F", "", "", "not wanted") == af::kDone);
}

TEST_CASE_FIXTURE(Options, "on a full drive an entry is written whole or not at all") {
  const SmallDrive drive('S', 64);
  {
    // All but one page of 4 KB filled.
    const File filler = File::Create("S:\\filler");
    const std::string page(4096, 'f');
    while (filler.Write(page)) {
    }
    REQUIRE(filler.Seek(-4096, FILE_END));
    REQUIRE(SetEndOfFile(filler.Get()));
  }
  AFSetOptionStr("ErrorTraceFile", "S:\\DLAF.log");
  CHECK(AFLog(2, "A", "", "", std::string(6000, 'a').c_str()) == af::kLogNotWritten);
  REQUIRE(DeleteFileA("S:\\filler"));
  CHECK(AFLog(2, "B", "", "", "next") == af::kDone);
  const auto lines = SplitLines(ReadTestFile("S:\\DLAF.log"));
  REQUIRE(lines.size() == 3);
  CHECK(lines[1] == "B next");
  CHECK(lines[2].empty());
}

TEST_CASE_FIXTURE(Options, "processes that log at once lose and mix no entry") {
  const ScratchFolder folder;
  AFSetOptionStr("ErrorTraceFile", (folder / "shared.log").c_str());
  std::list<RunningProgram> loggers;
  for (const std::string name : {"a", "b", "c", "d"}) {
    loggers.emplace_back(FixturePath("af_logger.exe") + " " + name, folder.Path());
    REQUIRE(WaitUntil([&] { return IsFile(folder / name); }));
  }
  folder.Write("go", "");
  for (const RunningProgram& logger : loggers) CHECK(logger.Finish().code == 0);

  const std::string log = folder.Read("shared.log");
  const auto lines = SplitLines(log);
  REQUIRE(lines.size() == 4 * 100 * 3);
  std::map<char, int> counts;
  for (size_t line = 1; line < lines.size(); line += 3) {
    const char name = lines[line].at(0);
    REQUIRE(std::string(lines[line]) == Format("%c %d", name, counts[name]++));
  }
}
