#include "agents/kit/running_monitor.h"
#include "agents/mwdskmon/drive_watch.h"
#include "standins/mwdesk/resource.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"

using namespace mw;
using namespace mw::test;

namespace {

using Lines = std::vector<std::string>;

// Drive S has 3 MB free.
struct FullDrive {
  FullDrive() {
    WriteRegString(HKEY_LOCAL_MACHINE, R"(Software\Wine\Drives)", "S:", "hd");
    drive.emplace('S', 4096);
    WriteTestFile("S:\\filler", std::string(1 << 20, 'x'));
    monitor.Reload();
  }

  ScratchKey settings{HKEY_CURRENT_USER, R"(Software\Dynalith Inc\Mendwell\Disk Monitor)"};
  std::optional<SmallDrive> drive;
  RunningMonitor monitor{"MWDskmon.exe", diskmon::kWindowClass};
};

}  // namespace

TEST_CASE_FIXTURE(FullDrive,
                  "a full drive raises the alert, and a threshold from the property sheet takes effect at once") {
  REQUIRE(monitor.Tick() == Lines{"Drive S:\\ has 3 MB free (warning below 20 MB)."});
  monitor.Alert().Screenshot("alert_disk");
  monitor.Alert().Press("Properties");
  const Window sheet = WaitForWindow("Mendwell Properties");
  REQUIRE(WaitUntil([&] { return sheet.Shows("Watch this drive"); }));
  sheet.Control(IDC_DRIVES).SelectLine(1);
  CHECK(sheet.Control(IDC_DRIVE_AMOUNT).Text() == "20");
  sheet.Control(IDC_DRIVE_AMOUNT).SetText("3");
  sheet.Screenshot("properties_disk");
  sheet.Press(IDOK);
  sheet.WaitUntilGone();

  monitor.CloseAlert();
  CHECK(monitor.Tick().empty());
  File::Create("S:\\more").Write(std::string(4 << 20, 'x'));
  CHECK(monitor.Tick() == Lines{"Drive S:\\ has 0 MB free (warning below 3 MB)."});
}

TEST_CASE_FIXTURE(FullDrive, "a drive is not reported when it is switched off or cannot be read") {
  SUBCASE("switched off") {
    WriteRegDword(settings.Root(), settings.Path(), "Drive S", 20);
    WriteRegDword(settings.Root(), settings.Path(), "MonitorS", 0);
    monitor.Reload();
  }
  SUBCASE("gone") { drive.reset(); }
  CHECK(monitor.Tick().empty());
}

TEST_CASE_FIXTURE(FullDrive, "Clean Up deletes the temporary files only after a yes") {
  const std::string junk = JoinPath(TempFolder(), "junk.tmp");
  WriteTestFile(junk, "junk");
  REQUIRE(monitor.Tick().size() == 1);
  const Window alert = monitor.Alert();
  alert.Press("Clean Up");
  const Window tidy = WaitForWindow("Disk Clean-up");
  tidy.Screenshot("tidydisk");

  ExpectBoxes boxes({IDNO, IDYES});
  tidy.Send(WM_COMMAND, IDOK);
  CHECK(IsFile(junk));
  tidy.Send(WM_COMMAND, IDOK);
  CHECK_FALSE(IsFile(junk));
  tidy.Press(IDCANCEL);
  CHECK(WaitUntil([&] { return alert.IsVisible(); }));
}

TEST_CASE_FIXTURE(FullDrive, "while Clean Up runs, the monitor answers the system, and a second start stops it") {
  REQUIRE(monitor.Tick().size() == 1);
  monitor.Alert().Press("Clean Up");
  const Window tidy = WaitForWindow("Disk Clean-up");
  const Window hidden = WaitForWindowOfClass(diskmon::kWindowClass);
  DWORD_PTR answer = FALSE;
  CHECK(SendMessageTimeoutA(hidden.Get(), WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, kPatience, &answer));
  CHECK(answer == TRUE);

  CHECK(Run("MWDskmon.exe /STOP").code == 0);
  hidden.WaitUntilGone();
  CHECK(tidy.Exists());
  tidy.Press(IDCANCEL);
}
