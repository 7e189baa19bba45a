#include "integration/mwziputl/mwziputl.h"

#include "support/file.h"
#include "support/registry.h"
#include "support/suite.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

struct HelpContent {
  HelpContent() {
    WriteRegString(HKEY_LOCAL_MACHINE, kInstalledKey, kSuiteFolderValue, folder.Path());
    WriteRegString(key.Root(), key.Path(), "HTMLDir", folder / "html");
  }

  void Prepare(const std::string& command) const {
    const Outcome outcome = OnHost(command, folder.Path());
    REQUIRE_MESSAGE(outcome.code == 0, outcome.output);
  }

  ScratchFolder folder;
  ScratchKey key{HKEY_LOCAL_MACHINE, kHelpContentKey};
};

}  // namespace

TEST_CASE_FIXTURE(HelpContent, "each policy overwrites what it says") {
  for (const char* name : {"older.htm", "newer.htm", "topics\\a long name.htm", "other.txt"}) {
    folder.Write(std::string("source\\") + name, "packed");
  }
  Prepare("cd source && touch -d 1998-01-01 *.htm && zip -qr ../help.zip .");

  // The policy, and what the older and the newer file hold afterwards.
  const std::vector<std::string> cases[] = {{"Always", "packed", "packed"},
                                            {"Never", "mine", "mine"},
                                            {"Older", "packed", "mine"},
                                            {"?", "packed", "packed"}};
  for (const auto& row : cases) {
    RemoveTree(folder / "html");
    folder.Write("html\\older.htm", "mine");
    folder.Write("html\\newer.htm", "mine");
    Prepare("touch -d 1997-01-01 html/older.htm");
    WriteRegString(key.Root(), key.Path(), "MWUnzip", row[0]);

    CHECK(MWUnzipHTML("help.zip", "*.htm"));
    CHECK(std::vector{row[0], folder.Read("html\\older.htm"), folder.Read("html\\newer.htm")} == row);
    CHECK(folder.Read("html\\topics\\a long name.htm") == "packed");
    CHECK_FALSE(IsFile(folder / "html\\other.txt"));
  }
  CHECK_FALSE(MWUnzipHTML("help.zip", "missing.htm"));
  CHECK_FALSE(MWUnzipHTML("missing.zip", "*.*"));
}

TEST_CASE_FIXTURE(HelpContent, "a picture that is there is never overwritten") {
  folder.Write("a.gif", "packed");
  folder.Write("b.gif", "packed");
  folder.Write("html\\Images\\a.gif", "mine");
  Prepare("mkdir html/Images/Zip && zip -q html/Images/Zip/MW98Gif.zip *.gif");
  CHECK(MWUnzipImage("*.gif"));
  CHECK(folder.Read("html\\Images\\a.gif") == "mine");
  CHECK(folder.Read("html\\Images\\b.gif") == "packed");

  DeleteRegTree(key.Root(), key.Path());
  CHECK_FALSE(MWUnzipImage("*.gif"));
}

TEST_CASE_FIXTURE(HelpContent, "a hostile archive stays inside the folder, and is not called unpacked") {
  folder.Write("source\\good.htm", "packed");
  folder.Write("escaped.htm", "packed");
  Prepare("cd source && zip -q ../help.zip good.htm ../escaped.htm && rm ../escaped.htm");
  CHECK_FALSE(MWUnzipHTML("help.zip", "*.*"));
  CHECK(folder.Read("html\\good.htm") == "packed");
  CHECK_FALSE(IsFile(folder / "escaped.htm"));
}

namespace {

std::string debuggerOutput;
void WINAPI Capture(const char* text) { debuggerOutput += text; }

}  // namespace

TEST_CASE_FIXTURE(HelpContent, "an entry whose name cannot be a file is skipped and named, and the others unpacked") {
  const std::string longName = "x/" + std::string(300, 'n') + ".htm";
  Prepare(
      "python3 -c \"import zipfile; z = zipfile.ZipFile('help.zip', 'w'); "
      "[z.writestr(name, 'packed') for name in ('first.htm', 'x/./y.htm', '" +
      longName + "', 'aux/z.htm', 'x/last.htm')]\"");
  const ImportPatch capture("OutputDebugStringA", Capture, GetModuleHandleA("DUNZIP32.DLL"));

  CHECK_FALSE(MWUnzipHTML("help.zip", "*.htm"));
  CHECK(folder.Read("html\\first.htm") == "packed");
  CHECK(folder.Read("html\\x\\y.htm") == "packed");
  CHECK(folder.Read("html\\x\\last.htm") == "packed");
  CHECK(ListFolder(folder / "html\\x").size() == 2);
  CHECK_FALSE(IsFolder(folder / "html\\aux"));
  // Named as far as a record of the unzip holds a path.
  CHECK(debuggerOutput.find("x\\" + std::string(200, 'n')) != std::string::npos);
  CHECK(debuggerOutput.find("aux\\z.htm") != std::string::npos);
  CHECK(debuggerOutput.find("y.htm") == std::string::npos);
  CHECK(debuggerOutput.find("last.htm") == std::string::npos);

  // What was not asked for is not missed.
  debuggerOutput.clear();
  CHECK(MWUnzipHTML("help.zip", "first.htm x/l*"));
  CHECK(debuggerOutput.empty());
}
