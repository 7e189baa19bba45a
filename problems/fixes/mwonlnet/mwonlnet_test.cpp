// The online and network service, with the real object manager and check libraries.
#include "problems/fixes/mwonlnet/mwonlnet.h"

#include <set>

#include "interfaces/mwutil32.h"
#include "problems/model/problem_dll.h"
#include "support/window.h"
#include "testkit/testkit.h"

using namespace mw::test;
using Texts = std::vector<std::string>;

namespace {

Texts FeaturesOf(DlAction action) {
  Texts names;
  char name[80];
  while (DlGetActionFeatureName(action, names.size(), name, sizeof name)) names.push_back(name);
  return names;
}

Texts FeaturesOf(DlService service) {
  Texts names;
  while (const char* name = DlGetServiceFeatureName(service, names.size())) names.push_back(name);
  return names;
}

// None when the command line has started nothing.
DlAction Started(const char* commandLine) {
  CHECK(ExecuteCommandLine(commandLine) == 1);
  MSG message = {};
  PeekMessageA(&message, nullptr, kRunPackageMessage, kRunPackageMessage, PM_REMOVE);
  return DlGetPkgAction(static_cast<DlActionPkg>(message.lParam), 0);
}

class StatusWindow : public mw::CustomWindow {
 public:
  StatusWindow() { REQUIRE(Create({.className = "Status"})); }

  Texts texts;

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kStatusTextMessage) texts.push_back(reinterpret_cast<const char*>(lParam));
    return CustomWindow::OnMessage(message, wParam, lParam);
  }
};

// No check library of ours finds a problem, so this one takes a place among them. The user aborts while it runs.
int WINAPI FindProblemAndAbort(HWND, HGLOBAL* problems, DWORD) {
  MW_List* list = LockProblemList(problems);
  new ProblemElem(list, 8850, "Network");
  SetPropA(GetDesktopWindow(), "CHKABORT", problems);
  return FinishCheck(problems, *list, kCheckRan);
}

// A check that looks and finds all well.
int WINAPI FindNothing(HWND, HGLOBAL* problems, DWORD) {
  const MW_List* list = LockProblemList(problems);
  return list ? FinishCheck(problems, *list, kCheckRan) : kCheckHasNoList;
}

}  // namespace

TEST_CASE("the service is registered once, with the features that the machine has") {
  WriteSetting("Setup", "Modem", "0");
  const DlService service = RegisterService();
  CHECK(FeaturesOf(service) == Texts{"InternetDirect", "InternetBrowsers", "drive_mapping_changes", "network_printing",
                                     "network_config", "network_drivers", "network_security", "network_perform",
                                     "ModemCheck"});
  WriteSetting("Setup", "Modem", "1,COM2");
  CHECK(RegisterService() == service);
  CHECK(UnRegisterService(0) == 1);
  CHECK(UnRegisterService(0) == 0);
  CHECK(FeaturesOf(RegisterService()).at(2) == "InternetDialup");
}

TEST_CASE("a command line selects features, and starts them when it says check") {
  CHECK(FeaturesOf(Started("/O check dc isp")) == Texts{"InternetServiceProvider", "InternetDirect"});
  CHECK(FeaturesOf(Started("network /ALL /Check")) == Texts{"drive_mapping_changes", "network_printing",
                                                            "network_config", "network_drivers", "network_security",
                                                            "network_perform"});
  CHECK(Started("/h check all dc") == DlAction::None);
  CHECK(Started("/n sec") == DlAction::None);
  CHECK(FeaturesOf(Started("h m check")) == Texts{"ModemCheck", "network_security"});
  for (const char* unknown : {"X check all", "/", ""}) CHECK(ExecuteCommandLine(unknown) == 0);
}

TEST_CASE("a check-up and the corporate profile choose by category") {
  for (const auto& [modem, second] : {std::pair{"1", "InternetDialup"}, {"0", "InternetBrowsers"}}) {
    WriteSetting("Setup", "Modem", modem);
    CHECK(FeaturesOf(ExecuteCheckupChecks("Online/Internet", 0)) ==
          Texts{"InternetDirect", second, "InternetServiceProvider"});
  }
  const DlAction empty = ExecuteCheckupChecks("Printer", 0);
  CHECK(empty != DlAction::None);
  CHECK(onlinenetworkInvokeService(nullptr, empty) == 0);

  const ScratchFolder folder;
  const std::string profile =
      folder.Write("corp.ini", "[Online/Internet]\r\nInternet Browsers=1\r\n[Network]\r\nDrivers=0");
  WriteSetting("Setup", "Corporate Profile", profile.c_str());
  CHECK(FeaturesOf(CorporateCheck("Online/Internet", 0, 0)) == Texts{"InternetBrowsers"});
  CHECK(CorporateCheck("Network", 0, 0) == DlAction::None);
}

TEST_CASE("every feature reaches a check of its own, which says that it examines nothing") {
  Started("/N all");
  Started("/O all");
  const DlAction action = Started("/H m check");
  StatusWindow status;
  CHECK(onlinenetworkInvokeService(status.Window(), action) == 0);
  CHECK(std::set(status.texts.begin(), status.texts.end()).size() == 11);
  CHECK(status.texts.at(0) == "Modem: not examined");
  CHECK(DlFindDataItem(action, kResponseProblemItem) == DlDataItem::None);
}

TEST_CASE("no problem is found only when every check has run") {
  const ImportPatch patch("check_drive_mapping_changes", FindNothing);
  CHECK(onlinenetworkInvokeService(nullptr, Started("/N check dm")) == 1);
  CHECK(onlinenetworkInvokeService(nullptr, Started("/N check dm prn")) == 0);
  SetPropA(GetDesktopWindow(), "CHKABORT", reinterpret_cast<HANDLE>(1));
  CHECK(onlinenetworkInvokeService(nullptr, Started("/N check dm")) == 0);
  RemovePropA(GetDesktopWindow(), "CHKABORT");
}

TEST_CASE("an abort stops the remaining checks, and what was found is handed back") {
  const DlAction action = Started("/N check dm prn nc");
  const ImportPatch patch("check_network_printing", FindProblemAndAbort);
  StatusWindow status;
  CHECK(onlinenetworkInvokeService(status.Window(), action) == 0);
  RemovePropA(GetDesktopWindow(), "CHKABORT");
  CHECK(status.texts == Texts{"Drive mappings: not examined", "Check Aborted.."});

  HGLOBAL problems = nullptr;
  REQUIRE(DlGetDataItemValue(DlFindDataItem(action, kResponseProblemItem), &problems, sizeof problems) == 4);
  CHECK(LockProblemList(&problems)->get_num() == 1);
  FreeProblemList(&problems);
}

TEST_CASE("a problem id names its library") {
  char path[MAX_PATH];
  for (const auto& [id, library] : {std::pair{3001, "MWMODE32.DLL"}, {8850, "MWNET32.DLL"}, {9900, "MWISPC.DLL"}}) {
    CHECK(QueryInfo(kQueryComponentPath, 0, path, id) == 1);
    CHECK(path == SuitePath(library));
  }
  CHECK(QueryInfo(kQueryComponentPath, 0, path, 6000) == 0);
  CHECK(QueryInfo(3, 0, path, 8850) == 0);
  CHECK(QueryInfo(4, 0, path, 6000) == 1);
}
