#include "integration/sharedremove/sharedremove.h"

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/window.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

constexpr char kRunKey[] = R"(Software\Microsoft\Windows\CurrentVersion\Run)";
constexpr char kHelpKey[] = R"(SOFTWARE\Microsoft\Windows\Help)";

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

// The first half of restart_test.py.
TEST_CASE("removes a component whose file is in use" * doctest::skip()) {
  Install("Revoco", {"Mendwell"});
  const File inUse = File::OpenForReading(FileOf("Revoco"));
  RemoveSharedFiles(0, 0, 0);
}
