#include "agents/kit/running_monitor.h"
#include "agents/mwsmtdsk/described_disks.h"
#include "agents/mwsmtmon/resource.h"
#include "agents/mwsmtmon/settings.h"
#include "support/file.h"
#include "support/registry.h"
#include "testkit/shortcuts.h"

using namespace mw;
using namespace mw::test;

namespace {

using Lines = std::vector<std::string>;

struct TwoDisks {
  TwoDisks() {
    WriteRegString(HKEY_LOCAL_MACHINE, R"(Software\Wine\Drives)", "S:", "hd");
    second.emplace('S', 64);
  }

  static void HealthIs(int ofC, int ofS) {
    DescribeDisks("[0]\nKind=status\nLetters=C\nValue=" + std::to_string(ofC) +
                  "\n[1]\nKind=thresholds\nLetters=S\nValue=" + std::to_string(ofS));
  }

  std::optional<SmallDrive> second;
};

}  // namespace

TEST_CASE_FIXTURE(TwoDisks,
                  "a disk that begins to fail is reported by either road, and Fix is for the damaged drives") {
  HealthIs(100, 100);
  const RunningMonitor monitor("mwsmtmon.exe", smartmon::kWindowClass);
  CHECK(monitor.Tick().empty());

  HealthIs(100, 5);
  REQUIRE(monitor.Tick() == Lines{"Drive S is damaged."});
  ExpectBoxes boxes;
  monitor.Alert().Send(WM_COMMAND, IDC_FIX);
  CHECK(boxes.Next().text.ends_with("important files on drive S to a different location."));
  monitor.CloseAlert();

  HealthIs(5, 5);
  REQUIRE(monitor.Tick() == Lines{"Drive C is damaged.", "Drive S is damaged."});
  monitor.Alert().Screenshot("alert_smart");
  MakeShortcut(R"(C:\windows\Start Menu\Programs\Accessories\System Tools\Backup.lnk)",
               FixturePath("backup\\backup_program.exe"));
  monitor.Alert().Press("Fix");
  CHECK(WaitUntil([] { return IsFile(FixturePath("backup\\started.txt")); }));
}

TEST_CASE_FIXTURE(TwoDisks, "a drive that is switched off is not watched") {
  HealthIs(5, 5);
  WritePrivateProfileStringA("MWTASD32.DLL", "MonitoSmartrDriveC", "0", "mendwell.ini");
  CHECK(RunningMonitor("mwsmtmon.exe", smartmon::kWindowClass).Tick() == Lines{"Drive S is damaged."});
}

TEST_CASE_FIXTURE(TwoDisks, "Properties opens the disk health page, and says so when the sheet is missing") {
  HealthIs(100, 5);
  const RunningMonitor monitor("mwsmtmon.exe", smartmon::kWindowClass);
  REQUIRE(monitor.Tick() == Lines{"Drive S is damaged."});
  monitor.Alert().Press("Properties");
  const Window sheet = WaitForWindow("Mendwell Properties");
  CHECK(WaitUntil([&] { return sheet.Shows("may soon fail"); }));
  sheet.Press(IDCANCEL);
  sheet.WaitUntilGone();

  REQUIRE(DeleteFileA(SuitePath("MWPROP32.EXE").c_str()));
  ExpectBoxes boxes;
  monitor.Alert().Press("Properties");
  const Box missing = boxes.Next();
  CHECK(missing.title == "SmartDiskMonitor");
  CHECK(missing.text == "Error finding MWProp32.exe.  Please reinstall Mendwell.");
}
