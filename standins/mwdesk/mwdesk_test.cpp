// The sheet as MWPROP32 opens it, against the settings as the monitors read them.
#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <tuple>

#include "interfaces/agent_libraries.h"
#include "interfaces/monitor_resources.h"
#include "standins/mwdesk/resource.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

using Lines = std::vector<std::string>;

constexpr UINT WM_RELOAD_SETTINGS = 0x9400;
constexpr char kResourceKey[] = R"(Software\Dynalith Inc\Mendwell\Resource Monitor)";
constexpr char kDiskKey[] = R"(Software\Dynalith Inc\Mendwell\Disk Monitor)";
constexpr char kNamesKey[] = R"(Software\Dynalith Inc\Mendwell\CurrentVersion\EventUndo)";

// A monitor's hidden window, which counts the reloads that it is asked for.
class MonitorWindow {
 public:
  explicit MonitorWindow(const char* windowClass) : class_(windowClass) {
    WNDCLASSA description = {.lpfnWndProc = Procedure, .hInstance = GetModuleHandleA(nullptr), .lpszClassName = class_};
    RegisterClassA(&description);
    window_ = CreateWindowA(class_, "", 0, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongA(window_, GWL_USERDATA, reinterpret_cast<LONG>(this));
  }
  ~MonitorWindow() {
    DestroyWindow(window_);
    UnregisterClassA(class_, GetModuleHandleA(nullptr));
  }

  int reloads = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MonitorWindow*>(GetWindowLongA(window, GWL_USERDATA));
    if (message == WM_RELOAD_SETTINGS && self != nullptr) ++self->reloads;
    return DefWindowProcA(window, message, wParam, lParam);
  }

  const char* class_;
  HWND window_;
};

std::string DriveValuePrefix() {
  const Module resources(LoadLibraryExA("mwdskeng.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE));
  char text[MAX_PATH] = {};
  REQUIRE(LoadStringA(resources.Get(), IDS_DRIVE_PREFIX, text, sizeof text) > 0);
  return text;
}

int PhysicalMegabytes() {
  MEMORYSTATUS status = {sizeof status};
  GlobalMemoryStatus(&status);
  return static_cast<int>(status.dwTotalPhys >> 20);
}

std::string SmartSwitch(const char* key) { return ReadIniString("mendwell.ini", "MWTASD32.DLL", key); }

Lines ChosenLines(const Window& list) {
  Lines chosen;
  const Lines lines = list.ListLines();
  for (size_t line = 0; line < lines.size(); ++line) {
    if (list.Send(LB_GETSEL, line) > 0) chosen.push_back(lines[line]);
  }
  return chosen;
}

struct Settings {
  Settings() {
    WriteRegString(HKEY_LOCAL_MACHINE, R"(Software\Wine\Drives)", "S:", "hd");
    drive.emplace('S', 1024);
    const RegKey thresholds = RegKey::Create(HKEY_CURRENT_USER, kResourceKey).value();
    thresholds.SetDword("Memory Enabled", 1);
    thresholds.SetDword("Memory Amount", 0x7FFFFFFF);
    thresholds.SetDword("GDI Enabled", 1);
    thresholds.SetDword("GDI Amount", static_cast<DWORD>(-40));
    thresholds.SetDword("User Amount", 250);
    const RegKey drives = RegKey::Create(HKEY_CURRENT_USER, kDiskKey).value();
    drives.SetDword(prefix + 'C', 7);
    drives.SetDword("MonitorC", 0);
    drives.SetDword("MonitorS", 0);  // without its threshold it does not count
    WriteRegDword(HKEY_CURRENT_USER, JoinPath(kNamesKey, R"(Current\SETUP.EXE)"), "IsChecked", 1);
    WriteRegDword(HKEY_CURRENT_USER, JoinPath(kNamesKey, R"(Current\OLD.EXE)"), "IsChecked", 0);
    WriteRegDword(HKEY_CURRENT_USER, JoinPath(kNamesKey, R"(Default\setup.exe)"), "IsChecked", 0);
    WriteRegDword(HKEY_CURRENT_USER, JoinPath(kNamesKey, R"(Default\INSTALL.EXE)"), "IsChecked", 1);
    WritePrivateProfileStringA("MWTASD32.DLL", "MonitoSmartrDriveC", "0", "mendwell.ini");
  }

  const std::string prefix = DriveValuePrefix();
  ScratchKey resources{HKEY_CURRENT_USER, kResourceKey};
  ScratchKey disks{HKEY_CURRENT_USER, kDiskKey};
  ScratchKey names{HKEY_CURRENT_USER, kNamesKey};
  std::optional<SmallDrive> drive;
};

}  // namespace

TEST_CASE_FIXTURE(Settings, "each page shows what its monitor would use, and OK writes it where the monitor reads it") {
  MonitorWindow resourceMonitor("MW_Resource_Monitor_6");
  MonitorWindow diskMonitor("MW_Disk_Monitor_6");
  const Module sheetLibrary(LoadLibraryA("MWDESK.DLL"));
  const auto launch = FindExport<decltype(LaunchPropertyDialog)>(sheetLibrary.Get(), "LaunchPropertyDialog");
  REQUIRE(static_cast<bool>(launch));
  Async shown([&] { return launch(nullptr, 3, 5); });
  const Window sheet = WaitForWindow("Mendwell Properties");
  REQUIRE(WaitUntil([&] { return sheet.Shows("&GDI resources"); }));

  const auto page = [&](int index, const char* name) {
    sheet.Send(PSM_SETCURSEL, index);
    sheet.Screenshot(Format("mwdesk_%s_%s", name, IsWindowsNT() ? "nt40" : "win98"));
  };
  page(2, "memory");
  for (const auto& [quantity, watched, amount] :
       {std::tuple{0, true, PhysicalMegabytes()}, {1, true, 40}, {2, false, 100}, {3, false, 30}}) {
    CAPTURE(quantity);
    CHECK(IsDlgButtonChecked(GetParent(sheet.Control(IDC_FIRST_AMOUNT).Get()), IDC_FIRST_WATCHED + quantity) ==
          (watched ? BST_CHECKED : BST_UNCHECKED));
    CHECK(sheet.Control(IDC_FIRST_AMOUNT + quantity).Text() == std::to_string(amount));
  }

  page(1, "disk");
  CHECK(sheet.Control(IDC_DRIVES).ListLines() == Lines{"C:\\", "S:\\"});
  CHECK(sheet.Control(IDC_DRIVE_AMOUNT).Text() == "7");
  CHECK(sheet.Control(IDC_DRIVE_WATCHED).Send(BM_GETCHECK) == BST_UNCHECKED);
  sheet.Control(IDC_DRIVES).SelectLine(1);
  CHECK(sheet.Control(IDC_DRIVE_AMOUNT).Text() == "20");
  CHECK(sheet.Control(IDC_DRIVE_WATCHED).Send(BM_GETCHECK) == BST_CHECKED);

  page(3, "smart");
  CHECK(sheet.Control(IDC_SMART_ANY).Send(BM_GETCHECK) == BST_CHECKED);
  CHECK(ChosenLines(sheet.Control(IDC_SMART_DRIVES)) == Lines{"S:\\"});

  page(0, "programs");
  CHECK(sheet.Control(IDC_PROGRAMS).ListLines() == Lines{"OLD.EXE", "SETUP.EXE", "INSTALL.EXE"});
  CHECK(ChosenLines(sheet.Control(IDC_PROGRAMS)) == Lines{"SETUP.EXE", "INSTALL.EXE"});
  // A setup's path is cut to its name, and an applet's name is taken whole.
  for (const char* typed : {R"(A:\disk1\Setup2.exe)", "Add/Remove Programs", "setup.exe"}) {
    sheet.Control(IDC_NEW_PROGRAM).SetText(typed);
    sheet.Press("Add");
    // The click is posted: the next name may be typed only once the page has taken this one, and emptied the field.
    CHECK(WaitUntil([&] { return sheet.Control(IDC_NEW_PROGRAM).Text().empty(); }));
  }
  CHECK(sheet.Control(IDC_PROGRAMS).ListLines() ==
        Lines{"OLD.EXE", "SETUP.EXE", "INSTALL.EXE", "Setup2.exe", "Add/Remove Programs"});

  sheet.Press(IDOK);
  shown.Result();
  CHECK(WaitUntil([&] { return resourceMonitor.reloads == 1 && diskMonitor.reloads == 1; }));

  const RegKey written = RegKey::Open(HKEY_CURRENT_USER, kResourceKey).value();
  const std::vector<std::pair<const char*, DWORD>> thresholds = {
      {"Memory Enabled", 1}, {"Memory Amount", PhysicalMegabytes()},
      {"GDI Enabled", 1},    {"GDI Amount", 40},
      {"User Enabled", 0},   {"User Amount", 100},
      {"System Enabled", 0}, {"System Amount", 30}};
  for (const auto& [name, value] : thresholds) CHECK_MESSAGE(written.Dword(name) == value, name);
  const RegKey drives = RegKey::Open(HKEY_CURRENT_USER, kDiskKey).value();
  CHECK((drives.Dword(prefix + 'C') == 7u && drives.Dword("MonitorC") == 0u));
  CHECK((drives.Dword(prefix + 'S') == 20u && drives.Dword("MonitorS") == 1u));
  CHECK((SmartSwitch("Monitor Any") == "1" && SmartSwitch("MonitoSmartrDriveC") == "0" &&
         SmartSwitch("MonitoSmartrDriveS") == "1"));
  CHECK(ReadRegDword(HKEY_CURRENT_USER, JoinPath(kNamesKey, R"(Current\INSTALL.EXE)"), "IsChecked") == 1u);
  CHECK(ReadRegDword(HKEY_CURRENT_USER, JoinPath(kNamesKey, R"(Current\OLD.EXE)"), "IsChecked") == 0u);
  CHECK(ReadRegDword(HKEY_CURRENT_USER, JoinPath(kNamesKey, R"(Current\Add/Remove Programs)"), "IsChecked") == 1u);
}

TEST_CASE("without their settings the pages show what the monitors would use") {
  const ScratchKey resources(HKEY_CURRENT_USER, kResourceKey);
  const ScratchKey disks(HKEY_CURRENT_USER, kDiskKey);
  DeleteRegTree(HKEY_CURRENT_USER, kResourceKey);
  DeleteRegTree(HKEY_CURRENT_USER, kDiskKey);
  // The S.M.A.R.T. monitor falls back on the defaults profile, which it finds beside the common services.
  WritePrivateProfileStringA("MWTASD32.DLL", "Monitor Any", nullptr, "mendwell.ini");
  const std::string defaults = SuitePath(".db0");
  WritePrivateProfileStringA("MWTASD32.DLL", "Monitor Any", "0", defaults.c_str());

  const Module sheetLibrary(LoadLibraryA("MWDESK.DLL"));
  const auto launch = FindExport<decltype(LaunchPropertyDialog)>(sheetLibrary.Get(), "LaunchPropertyDialog");
  REQUIRE(static_cast<bool>(launch));
  Async shown([&] { return launch(nullptr, 3, 5); });
  const Window sheet = WaitForWindow("Mendwell Properties");
  REQUIRE(WaitUntil([&] { return sheet.Shows("&GDI resources"); }));
  const HWND memoryPage = GetParent(sheet.Control(IDC_FIRST_AMOUNT).Get());
  for (int quantity = 0; quantity < 4; ++quantity) {
    CHECK(IsDlgButtonChecked(memoryPage, IDC_FIRST_WATCHED + quantity) == BST_CHECKED);
    CHECK(sheet.Control(IDC_FIRST_AMOUNT + quantity).Text() == (quantity == 0 ? "2" : "30"));
  }
  sheet.Send(PSM_SETCURSEL, 1);
  CHECK(sheet.Control(IDC_DRIVE_AMOUNT).Text() == "20");
  CHECK(sheet.Control(IDC_DRIVE_WATCHED).Send(BM_GETCHECK) == BST_CHECKED);
  sheet.Send(PSM_SETCURSEL, 3);
  CHECK(sheet.Control(IDC_SMART_ANY).Send(BM_GETCHECK) == BST_UNCHECKED);
  sheet.Press(IDCANCEL);
  shown.Result();
  DeleteFileA(defaults.c_str());
  // Cancel writes nothing.
  CHECK(!RegKey::Open(HKEY_CURRENT_USER, kResourceKey));
}
