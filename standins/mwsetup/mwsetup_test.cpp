// mwsetup.exe, run as a user or a script runs it.
#include <algorithm>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

constexpr char kInstalledKey[] = R"(Software\Dynalith Inc\Installed)";
constexpr char kUndoKey[] = R"(Software\Varnel Systems\Kestrelle Shared Components\Revoco)";

void AddTree(HKEY root, const std::string& path, std::vector<std::string>& lines) {
  const auto key = RegKey::Open(root, path);
  if (!key) return;
  lines.push_back(path);
  for (const RegValue& value : key->Values()) lines.push_back(path + ": " + value.name + "=" + value.data);
  for (const std::string& name : key->SubKeys()) {
    // Thousands of keys that the setup has no business with, and those that Wine makes as it runs.
    if (name != "Interface" && name != "Time Zones" && name != "Wine") AddTree(root, JoinPath(path, name), lines);
  }
}

std::vector<std::string> WholeRegistry() {
  std::vector<std::string> lines;
  AddTree(HKEY_LOCAL_MACHINE, "Software", lines);
  AddTree(HKEY_LOCAL_MACHINE, R"(System\CurrentControlSet\Control\Session Manager)", lines);
  AddTree(HKEY_CURRENT_USER, "Software", lines);
  std::ranges::sort(lines);
  return lines;
}

}  // namespace

TEST_CASE("removing takes back all that was registered or set since, and keeps the undo archives") {
  const auto before = WholeRegistry();
  REQUIRE(Run("mwsetup.exe /quiet").code == 0);
  REQUIRE(Run("mwsetup.exe /quiet").code == 0);
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, kInstalledKey, "Dynalith Mendwell") == "C:\\Mendwell");
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, kUndoKey, "Location") == "C:\\Mendwell");
  WriteRegDword(HKEY_CURRENT_USER, R"(Software\Dynalith Inc\Mendwell\Disk Monitor)", "MonitorC", 1);
  WritePrivateProfileStringA("option", "auto", "1", "MENDWELL.INI");
  WriteTestFile(SuitePath("Undo\\VSRV000.bta"), "archive");

  REQUIRE(Run("mwsetup.exe /REMOVE /quiet").code == 0);
  std::vector<std::string> differences;
  std::ranges::set_symmetric_difference(before, WholeRegistry(), std::back_inserter(differences));
  CHECK(differences == std::vector<std::string>{});
  CHECK(!IsFile(JoinPath(WindowsFolder(), "MENDWELL.INI")));
  CHECK(IsFile(SuitePath("Undo\\VSRV000.bta")));
  CHECK(Run("mwsetup.exe /remove /quiet").code == 0);
}

TEST_CASE("what belongs to other products is neither taken over nor removed") {
  const ScratchFolder other;
  other.Write("VELMOR.DLL", "theirs");
  WriteRegString(HKEY_LOCAL_MACHINE, kInstalledKey, "Clearaway", other.Path());
  WriteRegString(HKEY_LOCAL_MACHINE, JoinPath(kUndoKey, "Clients"), "Clearaway", "");
  WriteRegString(HKEY_LOCAL_MACHINE, R"(Software\Classes\.bta)", "", "Their.Archive");

  REQUIRE(Run("mwsetup.exe /quiet").code == 0);
  REQUIRE(Run("mwsetup.exe /remove /quiet").code == 0);
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, kInstalledKey, "Clearaway") == other.Path());
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, kUndoKey, "Location"));
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, R"(Software\Classes\.bta)", "") == "Their.Archive");
}

TEST_CASE("MwVerify's helpers go into the system folder, counted once, and go when no other product counts them") {
  const std::string helpers = JoinPath(SystemFolder(), "mwaf32.dll");
  constexpr char kSharedDlls[] = R"(Software\Microsoft\Windows\CurrentVersion\SharedDLLs)";
  REQUIRE(Run("mwsetup.exe /quiet").code == 0);
  REQUIRE(Run("mwsetup.exe /quiet").code == 0);
  CHECK(ReadWholeFile(helpers) == ReadWholeFile(SuitePath("mwaf32.dll")));
  CHECK(ReadRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, helpers) == 1u);
  REQUIRE(Run("mwsetup.exe /remove /quiet").code == 0);
  CHECK(!PathExists(helpers));
  CHECK(!ReadRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, helpers));

  // Another product uses the same file.
  WriteTestFile(helpers, "theirs");
  WriteRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, helpers, 2);
  REQUIRE(Run("mwsetup.exe /quiet").code == 0);
  CHECK(ReadRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, helpers) == 3u);
  REQUIRE(Run("mwsetup.exe /remove /quiet").code == 0);
  CHECK(IsFile(helpers));
  CHECK(ReadRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, helpers) == 2u);
}

TEST_CASE("a user is told the outcome and asked before a removal, and a mistyped switch changes nothing") {
  ExpectBoxes boxes({IDOK, IDNO});
  CHECK(Run("mwsetup.exe").code == 0);
  CHECK(boxes.Next().text == "Mendwell is ready to use from C:\\Mendwell.");
  CHECK(Run("mwsetup.exe /remove").code == 3);
  CHECK(Run("mwsetup.exe /remove /quiet /al").code == 2);
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, kInstalledKey, "Dynalith Mendwell"));
}
