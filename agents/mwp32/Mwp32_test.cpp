// The launcher, with a program in the host's place that notes how it was started.
#include "agents/kit/agent_event.h"
#include "interfaces/halostage.h"
#include "support/file.h"
#include "support/registry.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

const std::string kHost = FixturePath("fake host\\fake_host.exe");
const std::string kProduct = "SOFTWARE\\Dynalith Inc\\Mendwell";

int RunLauncher(const std::string& arguments) { return Run(SuitePath("Mwp32.exe") + " " + arguments).code; }

struct Registered {
  Registered() {
    SetHost(kHost);
    WriteRegString(HKEY_LOCAL_MACHINE, kProduct + "\\CurrentVersion", "AppName", "Usual");
  }

  static void SetHost(const std::string& path) {
    WriteRegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Dynalith Inc\\Installed", "Halostage", path);
  }

  static std::string HostArguments(const std::string& launcherArguments) {
    const std::string note = FixturePath("fake host\\started.txt");
    RemoveFile(note);
    REQUIRE(RunLauncher(launcherArguments) == 0);
    REQUIRE(WaitUntil([&] { return IsFile(note); }));
    const std::string text = ReadTestFile(note);
    const auto lines = SplitLines(text);
    CHECK(lines.at(1) == "C:\\Tests\\fake host");
    return ReplaceAll(lines.at(0), "\"" + kHost + "\" ", "");
  }

  ScratchKey company{HKEY_LOCAL_MACHINE, "SOFTWARE\\Dynalith Inc"};
};

}  // namespace

TEST_CASE_FIXTURE(Registered, "the items choose the application and the page, and hand pairs to the pages") {
  CHECK(HostArguments(R"(/A:"Mendwell"  /c:"htm=scanstart.htm,,Context=All,Empty=")") ==
        R"(/n"C:\Mendwell\html\scanstart.htm" /aMendwell)");
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, halostage::kStartValuesKey, "Context") == "All");
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, halostage::kStartValuesKey, "Empty") == "");
  CHECK(HostArguments(R"(/c:"Htm=pages/a.htm")") == R"(/n"C:\Mendwell\html\pages\a.htm" /aUsual)");
}

TEST_CASE_FIXTURE(Registered, "a faulty item, or one that leads out of the html folder, ends the reading") {
  for (const std::string item :
       {"/a:Bare", R"(/c:"Context=All")", R"(/c:"Htm=,Context=All")", R"(/c:"Htm=a.htm,Context")", R"(/sa /r)",
        R"(/c:"Htm=x/../../a.htm,Context=All")", R"(/c:"Htm=D:\a.htm")", R"(/a:"x /nD:\a.htm")"}) {
    CAPTURE(item);
    CHECK(HostArguments(item + R"( /a:"Later")") == "/aUsual");
  }
  CHECK_FALSE(RegKey::Open(HKEY_LOCAL_MACHINE, halostage::kStartValuesKey));
}

TEST_CASE_FIXTURE(Registered, "the registry names the host and the application, and a failed start answers 1") {
  SetHost("\"" + kHost + "\"");
  DeleteRegTree(HKEY_LOCAL_MACHINE, kProduct);
  CHECK(RunLauncher("") == 1);
  RegKey::Create(HKEY_LOCAL_MACHINE, kProduct + "\\OEM\\Tolvane");
  CHECK(HostArguments("") == "/aTolvane");
  SetHost("C:\\Nowhere\\host.exe");
  CHECK(RunLauncher("") == 1);
}

TEST_CASE("the check-up is registered with Sentrix, and removed again") {
  const std::string event = std::string(kAgentSettingsKey) + "\\Mendwell\\Events\\Checkup";
  CHECK(RunLauncher("/REGISTER") == 0);
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, kAgentSettingsKey, "MenuText") == "Mendwell Sentrix");
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, event, "ExecuteCmd") == R"(Mwp32.exe /c:"Htm=scanstart.htm,Context=All")");
  CHECK(ReadRegDword(HKEY_LOCAL_MACHINE, event + "\\CurrentSchedule", "Opt_TriggerIfMissed") == 1);
  CHECK(RunLauncher("/unregister") == 0);
  CHECK(RegKey::Open(HKEY_LOCAL_MACHINE, kAgentSettingsKey)->Values().empty());
  CHECK_FALSE(RegKey::Open(HKEY_LOCAL_MACHINE, event));
}
