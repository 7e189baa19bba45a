#include "integration/sharedremove/sharedremove.h"

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/text.h"
#include "support/window.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

constexpr char kRunKey[] = R"(Software\Microsoft\Windows\CurrentVersion\Run)";
constexpr char kHelpKey[] = R"(SOFTWARE\Microsoft\Windows\Help)";
constexpr char kSharedDlls[] = R"(Software\Microsoft\Windows\CurrentVersion\SharedDLLs)";

std::string KeyOf(const std::string& below) { return JoinPath(kSharedComponentsKey, below); }
std::string FileOf(const std::string& component) { return "C:\\Shared\\" + component + "\\A long name.dll"; }
bool HasKey(const std::string& below, HKEY root = HKEY_LOCAL_MACHINE) {
  return RegKey::Open(root, KeyOf(below)).has_value();
}

void Install(const std::string& component, std::initializer_list<const char*> clients) {
  WriteTestFile(FileOf(component), "code");
  WriteRegString(HKEY_LOCAL_MACHINE, KeyOf(component), "Location", std::string(FolderOf(FileOf(component))));
  WriteRegString(HKEY_LOCAL_MACHINE, KeyOf(component + "\\Files"), FileOf(component), "");
  WriteRegString(HKEY_CURRENT_USER, KeyOf(component + "\\Options"), "a", "b");
  for (const char* client : clients) WriteRegString(HKEY_LOCAL_MACHINE, KeyOf(component + "\\Clients"), client, "");
}

struct Store {
  Store() {
    WriteRegString(HKEY_LOCAL_MACHINE, KeyOf(R"(Sentrix\Settings\Mendwell\Events)"), "a", "b");
    WriteRegString(HKEY_LOCAL_MACHINE, kRunKey, "Mendwell Sentrix", "sentrix.exe");
    WriteRegString(HKEY_LOCAL_MACHINE, kHelpKey, "kalvo.hlp", "C:\\Shared");
  }
  ScratchKey root{HKEY_LOCAL_MACHINE, kSharedComponentsKey};
};

class Agent : CustomWindow {
 public:
  int Run() {
    Create({.className = "DLSentrixClass"});
    return RunMessageLoop();
  }

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == RegisterWindowMessageA("MSG_UI")) PostQuitMessage(0);
    return CustomWindow::OnMessage(message, wParam, lParam);
  }
};

}  // namespace

TEST_CASE_FIXTURE(Store, "the agent quits, and components without another client go, but not a user's file") {
  for (const char* component : {"Sentrix", "Kalvo", "Revoco"}) Install(component, {"Mendwell"});
  Install("Tesserin", {"Mendwell", ""});
  WriteTestFile(R"(C:\Shared\Revoco\archive.bta)", "precious");
  Async agent([] { return Agent().Run(); });
  WaitForWindowOfClass("DLSentrixClass");

  CHECK(RemoveSharedFiles(0, 0, 0) == 0);
  CHECK(agent.IsDone());
  CHECK_FALSE(RegKey::Open(HKEY_LOCAL_MACHINE, kSharedComponentsKey));
  CHECK_FALSE(HasKey("Tesserin", HKEY_CURRENT_USER));
  CHECK_FALSE(ReadRegString(HKEY_LOCAL_MACHINE, kRunKey, "Mendwell Sentrix"));
  CHECK_FALSE(ReadRegString(HKEY_LOCAL_MACHINE, kHelpKey, "kalvo.hlp"));
  CHECK(ListFolder("C:\\Shared").size() == 1);
  CHECK(ListFolder("C:\\Shared\\Revoco").size() == 1);
}

TEST_CASE_FIXTURE(Store, "a component stays for another client, for the boot file, and when its clients are unknown") {
  Install("Sentrix", {"Mendwell", "Clearaway"});
  Install("Kalvo", {"Mendwell"});
  Install("Tesserin", {});
  WriteTestFile("C:\\Autoexec.bat", "@ECHO OFF\r\n" + std::string(250, ' ') + "\\KalvoFixer.EXE");

  RemoveSharedFiles(0, 0, 0);
  for (const char* component : {"Sentrix", "Kalvo", "Tesserin"})
    CHECK((HasKey(component) && IsFile(FileOf(component))));
  CHECK_FALSE(HasKey("Sentrix\\Settings\\Mendwell"));
  CHECK_FALSE(ReadRegString(HKEY_LOCAL_MACHINE, KeyOf("Sentrix\\Clients"), "Mendwell"));
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, kRunKey, "Mendwell Sentrix"));
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, kHelpKey, "kalvo.hlp"));
}

TEST_CASE_FIXTURE(Store, "a file goes only when no other component lists it and its shared count has run out") {
  const ScratchKey counts{HKEY_LOCAL_MACHINE, kSharedDlls};
  const std::string system = SystemFolder();
  const std::string counted = JoinPath(system, "counted.dll"), lastUse = JoinPath(system, "last use.dll");
  const std::string common = R"(C:\Shared\common.dll)", other = R"(C:\Shared\other.dll)";
  for (const std::string& file : {counted, lastUse, common, other, std::string(R"(C:\relative.txt)")})
    WriteTestFile(file, "code");
  WriteRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, counted, 5);
  WriteRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, lastUse, 1);
  WriteRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, ToUpper(other), 2);
  // Revoco goes, and Kalvo, which also lists the common DLL, stays for another product.
  Install("Kalvo", {"Clearaway"});
  WriteRegString(HKEY_LOCAL_MACHINE, KeyOf("Kalvo\\Files"), ToUpper(common), "");
  Install("Revoco", {"Mendwell"});
  WriteRegString(HKEY_LOCAL_MACHINE, KeyOf("Revoco"), "Location", R"(..\Empty)");
  CreateFolders(R"(C:\Empty)");
  for (const std::string& file : {counted, lastUse, common, other, std::string(R"(..\relative.txt)")})
    WriteRegString(HKEY_LOCAL_MACHINE, KeyOf("Revoco\\Files"), file, "");
  RemoveFile(FileOf("Kalvo"));
  RemoveFile(FileOf("Revoco"));
  RemoveTree(R"(C:\Shared\Kalvo)");

  RemoveSharedFiles(0, 0, 0);
  CHECK_FALSE(HasKey("Revoco"));
  CHECK_FALSE(IsFile(lastUse));
  CHECK_FALSE(ReadRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, lastUse));
  CHECK(IsFile(counted));
  CHECK(ReadRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, counted) == 4u);
  CHECK(IsFile(other));
  CHECK(ReadRegDword(HKEY_LOCAL_MACHINE, kSharedDlls, other) == 1u);
  CHECK(IsFile(common));
  CHECK(IsFile(R"(C:\relative.txt)"));
  CHECK(IsFolder(R"(C:\Empty)"));
  RemoveFile(counted);
  RemoveFile(R"(C:\relative.txt)");
}

// The first half of restart_test.py.
TEST_CASE("removes a component whose file is in use" * doctest::skip()) {
  Install("Revoco", {"Mendwell"});
  const File inUse = File::OpenForReading(FileOf("Revoco"));
  RemoveSharedFiles(0, 0, 0);
}

namespace {

enum class Form { None, Long, Short, Slashes, UpperBlank };

std::string NameOf(const std::string& path, Form form) {
  switch (form) {
    case Form::Long:
      return path;
    case Form::Short:
      return ShortPath(path);
    case Form::Slashes:
      return ReplaceAll(path, "\\", "/");
    case Form::UpperBlank:
      return ToUpper(path) + " ";
    case Form::None:
      break;
  }
  return {};
}

struct Count {
  Form form;
  DWORD type;
  std::string data;
};

std::string Dword(DWORD number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); }
std::string Text(const char* number) { return std::string(number) + '\0'; }

}  // namespace

TEST_CASE("a shared file is known by any of its names, and its count by any name and type") {
  struct Case {
    const char* story;
    Form ours, theirs;
    std::vector<Count> counts;
    bool stays;
    std::vector<Count> left;
    bool longest = false;        // a path of 259 characters, the most that Windows takes
    Form alsoOurs = Form::None;  // a second name under which ours lists the same file
  };
  const Case cases[] = {
      {"the other lists the short name", Form::Long, Form::Short, {}, true, {}},
      {"the other writes slashes", Form::Long, Form::Slashes, {}, true, {}},
      {"the other writes upper case and a blank", Form::Short, Form::UpperBlank, {}, true, {}},
      {"ours writes slashes, and nobody else uses it", Form::Slashes, Form::None, {}, false, {}},
      {"counted under the long name",
       Form::Short,
       Form::None,
       {{Form::Long, REG_DWORD, Dword(2)}},
       true,
       {{Form::Long, REG_DWORD, Dword(1)}}},
      {"counted as text under the short name",
       Form::Long,
       Form::None,
       {{Form::Short, REG_SZ, Text("3")}},
       true,
       {{Form::Short, REG_SZ, Text("2")}}},
      {"counted in binary with slashes",
       Form::Long,
       Form::None,
       {{Form::Slashes, REG_BINARY, Dword(2)}},
       true,
       {{Form::Slashes, REG_BINARY, Dword(1)}}},
      {"counted as expandable text",
       Form::UpperBlank,
       Form::None,
       {{Form::Long, REG_EXPAND_SZ, Text(" 2")}},
       true,
       {{Form::Long, REG_EXPAND_SZ, Text("1")}}},
      {"the last count, under another name", Form::Long, Form::None, {{Form::Short, REG_DWORD, Dword(1)}}, false, {}},
      {"a count of 0", Form::Long, Form::None, {{Form::Long, REG_SZ, Text("0")}}, false, {}},
      {"a count that is no number",
       Form::Long,
       Form::None,
       {{Form::Short, REG_SZ, Text("many")}},
       true,
       {{Form::Short, REG_SZ, Text("many")}}},
      {"counted under both names, by two products",
       Form::Short,
       Form::None,
       {{Form::Long, REG_DWORD, Dword(1)}, {Form::Short, REG_DWORD, Dword(1)}},
       true,
       {{Form::Long, REG_DWORD, Dword(1)}}},
      {"ours lists it under two names, and another product counts it too",
       Form::Long,
       Form::None,
       {{Form::Long, REG_DWORD, Dword(2)}},
       true,
       {{Form::Long, REG_DWORD, Dword(1)}},
       false,
       Form::Short},
      {"the longest path, listed by the other by its 8.3 name", Form::Long, Form::Short, {}, true, {}, true},
      {"the longest path, counted under its 8.3 name",
       Form::Slashes,
       Form::None,
       {{Form::Short, REG_DWORD, Dword(1)}},
       false,
       {},
       true},
  };
  const std::string folder = R"(C:\Shared\Common Files\)";
  for (const Case& c : cases) {
    const std::string story = c.story;
    CAPTURE(story);
    const std::string file =
        folder + (c.longest ? std::string(MAX_PATH - 1 - folder.size() - 4, 'n') : "A shared library") + ".dll";
    const Store store;
    const ScratchKey counts{HKEY_LOCAL_MACHINE, kSharedDlls};
    WriteTestFile(file, "code");
    Install("Revoco", {"Mendwell"});
    WriteRegString(HKEY_LOCAL_MACHINE, KeyOf("Revoco\\Files"), NameOf(file, c.ours), "");
    if (c.alsoOurs != Form::None)
      WriteRegString(HKEY_LOCAL_MACHINE, KeyOf("Revoco\\Files"), NameOf(file, c.alsoOurs), "");
    Install("Kalvo", {"Clearaway"});
    if (c.theirs != Form::None) WriteRegString(HKEY_LOCAL_MACHINE, KeyOf("Kalvo\\Files"), NameOf(file, c.theirs), "");
    const auto key = RegKey::Create(HKEY_LOCAL_MACHINE, kSharedDlls);
    for (const Count& count : c.counts) key->SetValue(NameOf(file, count.form), count.type, count.data);
    std::vector<RegValue> expected;
    for (const Count& count : c.left) expected.push_back({NameOf(file, count.form), count.type, count.data});

    RemoveSharedFiles(0, 0, 0);
    CHECK_FALSE(HasKey("Revoco"));
    CHECK(IsFile(file) == c.stays);
    CHECK(RegKey::Open(HKEY_LOCAL_MACHINE, kSharedDlls)->Values() == expected);
    RemoveTree(R"(C:\Shared)");
  }
}
