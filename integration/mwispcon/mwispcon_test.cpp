#include "integration/mwispcon/mwispcon.h"

#include "integration/mwispcon/resource.h"
#include "interfaces/tpdll.h"
#include "support/dial_up/dial_up.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/system.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

// The library is loaded by hand, because it refuses to until Tuneport is registered.
struct Library {
  Library() {
    WriteRegString(HKEY_LOCAL_MACHINE, mw::kInstalledKey, kTuneportValue, "C:\\Mendwell");
    WriteRegString(HKEY_CURRENT_USER, R"(Software\Wine\DllOverrides)", "rasapi32", "native");
    REQUIRE(LoadLibraryA(FixturePath("phone\\rasapi32.dll").c_str()));
    SetEnvironmentVariableA("LINE", "busy");
    module.Reset(LoadLibraryA("mwispcon.dll"));
    REQUIRE(module);
  }

  BOOL Connected() const { return FindExport<decltype(AreWeConnected)>(module.Get(), "AreWeConnected")(); }
  BOOL Call(const char* name, HWND window) const { return FindExport<BOOL WINAPI(HWND)>(module.Get(), name)(window); }

  Module module;
};

}  // namespace

TEST_CASE("without a Tuneport folder the library does not load, not even from the drive's root") {
  WriteTestFile("C:\\tpconect.dll", ReadTestFile(SuitePath("tpconect.dll")));
  CHECK_FALSE(LoadLibraryA("mwispcon.dll"));
  WriteRegString(HKEY_LOCAL_MACHINE, mw::kInstalledKey, kTuneportValue, "C:\\windows");
  CHECK_FALSE(LoadLibraryA("mwispcon.dll"));
  CHECK(CurrentFolder() == "C:\\Work");
}

TEST_CASE_FIXTURE(Library, "a connection is a line that is up, or a network that the user has named") {
  const HWND window = GetDesktopWindow();
  CHECK_FALSE(Call("ConnectUsingDUN", window));
  CHECK_FALSE(Connected());
  {
    const ScratchKey configuration(HKEY_CURRENT_USER, kConnectionKey);
    WriteRegDword(HKEY_CURRENT_USER, kConnectionKey, "Connection Type", 1);
    CHECK(Connected());
  }
  SetEnvironmentVariableA("LINE", "free");
  CHECK_FALSE(Call("ConnectUsingDUN", nullptr));
  CHECK(Call("ConnectUsingDUN", window));
  CHECK(Connected());
  CHECK(Call("IsISPConnectionAvailable", window));
}

TEST_CASE_FIXTURE(Library, "without a connection the user is offered one, until that is switched off") {
  ExpectBoxes boxes;
  Async call([&] { return Call("IsISPConnectionAvailable", GetDesktopWindow()); });
  const Window dialog = WaitForWindow("Mendwell 2000 Internet Feature");
  dialog.Screenshot("connect");
  dialog.Press(IDC_HIDE);
  dialog.Press("Connect");
  CHECK_FALSE(call.Result());
  CHECK(boxes.Next().text.starts_with("No connection could be made."));

  CHECK(ReadIniString("C:\\Work\\mwaui.ini", "ISPCONDlG", "HIDE") == "1");
  CHECK_FALSE(Async([&] { return Call("IsISPConnectionAvailable", GetDesktopWindow()); }).Result());
}
