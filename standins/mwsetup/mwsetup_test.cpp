// mwsetup.exe, run as a user or a script runs it.
#include <algorithm>
#include <cstring>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

constexpr char kInstalledKey[] = R"(Software\Dynalith Inc\Installed)";
constexpr char kUndoKey[] = R"(Software\Varnel Systems\Kestrelle Shared Components\Revoco)";
constexpr char kSharedDlls[] = R"(Software\Microsoft\Windows\CurrentVersion\SharedDLLs)";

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

TEST_CASE("a product registered in the suite's folder under another form of its name is the suite's own") {
  for (const std::string& form :
       {std::string("C:/Mendwell"), std::string(FolderOf(ShortPath(SuitePath("mwsetup.exe")))) + " "}) {
    CAPTURE(form);
    WriteRegString(HKEY_LOCAL_MACHINE, kInstalledKey, "Clearaway", form);
    REQUIRE(Run("mwsetup.exe /quiet").code == 0);
    REQUIRE(Run("mwsetup.exe /remove /quiet").code == 0);
    CHECK_FALSE(ReadRegString(HKEY_LOCAL_MACHINE, kInstalledKey, "Clearaway"));
  }
}

TEST_CASE("MwVerify's helpers go into the system folder, counted once, and go when no other product counts them") {
  const std::string helpers = JoinPath(SystemFolder(), "mwaf32.dll");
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

namespace {

// The users that the counts of this test hold: ours under the long name, the other product's under the 8.3 one.
DWORD SharedUsersOf(const std::string& path) {
  const auto text = ReadRegString(HKEY_LOCAL_MACHINE, kSharedDlls, ReplaceAll(ShortPath(path), "\\", "/"));
  return ReadRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, path).value_or(0) + (text ? std::stoul(*text) : 0);
}

// A copy of the suite's helpers whose version resource says `fileVersion`, or whose company reads otherwise.
std::string HelpersOfVersion(DWORD fileVersionMs, DWORD fileVersionLs, bool otherCompany = false) {
  std::string code = ReadTestFile(SuitePath("mwaf32.dll"));
  const size_t fixed = code.find("\xBD\x04\xEF\xFE");
  REQUIRE(fixed != std::string::npos);
  std::memcpy(code.data() + fixed + 8, &fileVersionMs, sizeof fileVersionMs);
  std::memcpy(code.data() + fixed + 12, &fileVersionLs, sizeof fileVersionLs);
  if (otherCompany) {
    const std::string company("D\0y\0n\0a\0l\0i\0t\0h\0 \0I\0n\0c", 23);
    const size_t at = code.find(company);
    REQUIRE(at != std::string::npos);
    code[at + 22] = 'k';
  }
  return code;
}

}  // namespace

TEST_CASE("a shared file is replaced only by one at least as new, and counted whichever copy stays") {
  const std::string helpers = JoinPath(SystemFolder(), "mwaf32.dll");
  const std::string ours = ReadTestFile(SuitePath("mwaf32.dll"));
  struct Case {
    const char* story;
    std::string theirs;  // empty: no file
    bool locked, replaced;
  };
  const Case cases[] = {
      {"none there", "", false, true},
      {"a newer one", HelpersOfVersion(0x00010001, 0), false, false},
      {"a newer build", HelpersOfVersion(0x00010000, 1), false, false},
      {"as new", HelpersOfVersion(0x00010000, 0, true), false, true},
      {"an older one", HelpersOfVersion(0x00000009, 0x00090000), false, true},
      {"one without a version", "theirs", false, true},
      {"one that cannot be read", "theirs", true, false},
  };
  REQUIRE(Run("mwsetup.exe /remove /quiet").code == 0);
  for (const Case& c : cases) {
    const std::string story = c.story;
    CAPTURE(story);
    const ScratchKey counts{HKEY_LOCAL_MACHINE, kSharedDlls};
    RemoveFile(helpers);
    if (!c.theirs.empty()) {
      WriteTestFile(helpers, c.theirs);
      // Another product counts it, under the 8.3 name with slashes, as a 16-bit setup may.
      WriteRegString(HKEY_LOCAL_MACHINE, kSharedDlls, ReplaceAll(ShortPath(helpers), "\\", "/"), "2");
    }
    {
      const File locked = c.locked ? File::Open(helpers, GENERIC_READ, 0, OPEN_EXISTING) : File();
      CHECK(Run("mwsetup.exe /quiet").code == (c.locked ? 1 : 0));
    }
    CHECK(ReadWholeFile(helpers) == (c.replaced ? ours : c.theirs));
    CHECK(SharedUsersOf(helpers) == (c.theirs.empty() ? 1u : 3u));

    REQUIRE(Run("mwsetup.exe /remove /quiet").code == 0);
    CHECK(PathExists(helpers) == !c.theirs.empty());
    CHECK(SharedUsersOf(helpers) == (c.theirs.empty() ? 0u : 2u));
  }
}
