#include "integration/mwshlext/mwshlext.h"

#include "support/file.h"
#include "support/registry.h"
#include "support/system.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

constexpr char kMyComputer[] = R"(CLSID\{20D04FE0-3AEA-1069-A2D8-08002B30309D})";

void TableIs(std::string_view text, const std::string& path = SuitePath("mwshlext.db1")) {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
  WriteTestFile(path, text);
}

// "MENU|COMMAND", or empty.
std::string VerbOf(const std::string& key) {
  const std::string verb = key + "\\shell\\Mendwell";
  const auto menu = ReadRegString(HKEY_CLASSES_ROOT, verb, "");
  return menu ? *menu + "|" + ReadRegString(HKEY_CLASSES_ROOT, verb + "\\command", "").value_or("") : "";
}

std::string SetupFlag() { return ReadIniString("mendwell.ini", "Setup", kShellExtensionsKey); }

}  // namespace

TEST_CASE("mwshlini registers our own table, unless its command line ends in /UNREGISTER in capitals") {
  CheckOrdinals("mwshlext.dll", 2, {"RegisterShellExtensions", "UnregisterShellExtensions", "UnregisterAll"});
  CHECK(Run("mwshlini.exe /unregister").code == 0);
  CHECK(VerbOf(kMyComputer) == "Check with &Mendwell|C:\\Mendwell\\Mwp32.exe");
  CHECK(SetupFlag() == "1");
  CHECK(Run("mwshlini.exe /UNREGISTER").code == 0);
  CHECK(VerbOf(kMyComputer).empty());
  CHECK(SetupFlag() == "0");
}

TEST_CASE("an extension's verb goes under its class, which is made when it has none") {
  TableIs(
      "[.abc]\nEnable=1\nMenuString=A\nCommand=a.exe %1\n[.txt]\nEnable=1\nMenuString=T\nCommand=t.exe\n"
      "[network]\nEnable=0\n");
  CHECK(RegisterShellExtensions() == VerbResult::Done);
  CHECK(ReadRegString(HKEY_CLASSES_ROOT, ".abc", "") == "abcfile");
  CHECK(VerbOf("abcfile") == "A|C:\\Mendwell\\a.exe %1");

  TableIs("[.abc]\nEnable=0\n[.txt]\nEnable=1\n[.never]\nEnable=0\n");
  CHECK(UnregisterShellExtensions() == VerbResult::Done);
  CHECK(VerbOf("abcfile").empty());
  CHECK(VerbOf("txtfile") == "T|C:\\Mendwell\\t.exe");
}

TEST_CASE("an error in the table is answered, and takes back what was registered before it") {
  const std::string good = "[.abc]\nEnable=1\nMenuString=A\nCommand=a.exe\n";
  const std::pair<std::string, VerbResult> cases[] = {
      {good + "[.b]\nEnable=2\n", VerbResult::BadEnable},
      {good + "[.b]\nMenuString=B\n", VerbResult::BadEnable},
      {good + "[.b]\nEnable=1\nMenuString=B\n", VerbResult::BadTable},
      {"", VerbResult::BadTable},
  };
  for (const auto& [table, result] : cases) {
    WritePrivateProfileStringA("Setup", kShellExtensionsKey, nullptr, "mendwell.ini");
    TableIs(table);
    CHECK(RegisterShellExtensions() == result);
    CHECK(VerbOf("abcfile").empty());
    CHECK(SetupFlag() != "1");
  }
}

TEST_CASE("a program path with a blank is quoted") {
  WriteTestFile("C:\\Two Words\\copy.dll", ReadTestFile(SuitePath("mwshlext.dll")));
  TableIs("[.abc]\nEnable=1\nMenuString=A\nCommand=a.EXE /x \"%1\"\n", "C:\\Two Words\\mwshlext.db1");
  const Module copy(LoadLibraryA("C:\\Two Words\\copy.dll"));
  CHECK(FindExport<VerbResult()>(copy.Get(), "RegisterShellExtensions")() == VerbResult::Done);
  CHECK(VerbOf("abcfile") == R"(A|"C:\Two Words\a.EXE" /x "%1")");
}

TEST_CASE("an extension whose value is another program's data of another type is left alone, and the others go on") {
  const std::string table =
      "[.abc]\nEnable=1\nMenuString=A\nCommand=a.exe\n[.odd]\nEnable=1\nMenuString=O\nCommand=o.exe\n"
      "[MyComputer]\nEnable=1\nMenuString=M\nCommand=m.exe\n";
  const struct {
    DWORD type;
    std::string_view data;
  } foreign[] = {
      {REG_DWORD, std::string_view("\x2A\0\0\0", 4)},
      {REG_BINARY, std::string_view("\1\2\3", 3)},
      {REG_BINARY, ""},
      {REG_MULTI_SZ, std::string_view("odd\0file\0", 10)},
      {REG_NONE, ""},
  };
  for (const auto& value : foreign) {
    CAPTURE(value.type);
    WritePrivateProfileStringA("Setup", kShellExtensionsKey, nullptr, "mendwell.ini");
    DeleteRegTree(HKEY_CLASSES_ROOT, ".odd");
    REQUIRE(RegKey::Create(HKEY_CLASSES_ROOT, ".odd")->SetValue("", value.type, value.data));
    TableIs(table);
    CHECK(RegisterShellExtensions() == VerbResult::NotWritten);
    const auto kept = RegKey::Open(HKEY_CLASSES_ROOT, ".odd")->Value("");
    REQUIRE(kept);
    CHECK(kept->type == value.type);
    CHECK(std::string_view(kept->data) == value.data);
    CHECK(VerbOf("oddfile").empty());
    CHECK(VerbOf("abcfile") == "A|C:\\Mendwell\\a.exe");
    CHECK(VerbOf(kMyComputer) == "M|C:\\Mendwell\\m.exe");
    CHECK(SetupFlag() != "1");
    CHECK(UnregisterAll() == VerbResult::Done);
    CHECK(RegKey::Open(HKEY_CLASSES_ROOT, ".odd")->Value("")->type == value.type);
  }

  const std::pair<DWORD, std::string> texts[] = {{REG_SZ, ""}, {REG_EXPAND_SZ, "oddclass"}, {REG_SZ, "oddclass"}};
  for (const auto& [type, text] : texts) {
    DeleteRegTree(HKEY_CLASSES_ROOT, ".odd");
    REQUIRE(RegKey::Create(HKEY_CLASSES_ROOT, ".odd")->SetValue("", type, text));
    TableIs(table);
    CHECK(RegisterShellExtensions() == VerbResult::Done);
    CHECK(VerbOf(text.empty() ? "oddfile" : text) == "O|C:\\Mendwell\\o.exe");
    CHECK(SetupFlag() == "1");
  }
}
