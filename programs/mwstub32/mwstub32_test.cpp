#include <algorithm>

#include "programs/mwstub32/launcher.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

// The search path of a machine where the suite's folder is not on it, as the setup leaves Windows 9x.
class SystemSearchPath {
 public:
  SystemSearchPath() {
    char path[32767];
    const DWORD length = GetEnvironmentVariableA("PATH", path, sizeof path);
    before_.assign(path, length < sizeof path ? length : 0);
    SetEnvironmentVariableA("PATH", (SystemFolder() + ";" + WindowsFolder()).c_str());
  }
  SystemSearchPath(const SystemSearchPath&) = delete;
  SystemSearchPath& operator=(const SystemSearchPath&) = delete;
  ~SystemSearchPath() { SetEnvironmentVariableA("PATH", before_.c_str()); }

 private:
  std::string before_;
};

}  // namespace

TEST_CASE("the stub says what became of the application, and asks the launcher for it only on Yes") {
  const SystemSearchPath searchPath;
  const ScratchFolder folder;
  const ScratchKey key(HKEY_LOCAL_MACHINE, R"(SOFTWARE\Dynalith Inc\Mendwell\CurrentVersion\DlApiEng)");
  const std::string application = folder.Write("Old Game\\game.exe", ReadTestFile(SuitePath("mwstub32.exe")));
  const std::string note = folder / "The Suite\\started.txt";
  WriteRegString(key.Root(), key.Path(), "", folder / "The Suite\\engine.dll");
  const auto lastBox = [&](std::vector<int> answers) {
    const ExpectBoxes boxes(answers);
    CHECK(Run('"' + application + "\" ignored").code == 0);
    REQUIRE(boxes.Seen().size() == answers.size());
    CHECK(boxes.Seen().back().title == application);
    return boxes.Seen().back().text;
  };

  CHECK(lastBox({IDOK}).starts_with("This application was removed"));
  folder.Write("Old Game\\mendwell\\game.001", "archive");
  CHECK(lastBox({IDYES, IDOK}).starts_with("Cannot locate the Mendwell program."));
  folder.Write("The Suite\\MWP32.EXE", "");
  CHECK(lastBox({IDYES, IDOK}) == "Error starting Mendwell program.");

  folder.Write("The Suite\\MWP32.EXE", ReadTestFile(FixturePath("fake_launcher.exe")));
  // The launcher finds the compiler's runtime beside it, as in the suite's folder.
  folder.Write("The Suite\\libgcc_s_dw2-1.dll", ReadTestFile(SuitePath("libgcc_s_dw2-1.dll")));
  {
    ExpectBoxes boxes({kLeaveOpen});
    const RunningProgram stub('"' + application + '"');
    const Window question = WaitForWindow(application);
    question.Screenshot("archived_application");
    question.Press(IDNO);
    CHECK(stub.Finish().code == 0);
    CHECK(boxes.Next().text.ends_with("Do you want to restore it?"));
  }
  CHECK_FALSE(PathExists(note));
  lastBox({IDYES});
  REQUIRE(WaitUntil([&] { return IsFile(note); }));
  CHECK(ReadTestFile(note).starts_with('"' + folder / "The Suite\\MWP32.EXE" + "\" /sa /r \"" + application + "\"\n"));
}

TEST_CASE("a running program of the suite reveals the launcher, unless it is named without a folder") {
  CHECK(stub::FindLauncher({"C:\\Windows\\explorer.exe", "MWP32.EXE", "D:\\Suite\\mw_wd32.exe", "E:\\FIXMON32.EXE"}) ==
        "D:\\Suite\\MWP32.EXE");
  CHECK_FALSE(stub::FindLauncher({"C:\\Windows\\explorer.exe", "MW_WD32.EXE"}));
  CHECK(std::ranges::any_of(stub::RunningPrograms(), [](auto& name) { return name.ends_with("mwstub32_test.exe"); }));
}
