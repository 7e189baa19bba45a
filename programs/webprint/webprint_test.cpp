// webprint, driven as an automation client drives it. The first case registers the server for the others.
#include <algorithm>

#include "programs/test_control/test_control.h"
#include "support/bstr.h"
#include "support/com.h"
#include "support/file.h"
#include "support/registry.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

class Client {
 public:
  Client() {
    RemoveFile(kPrintNotes);
    CLSID id{};
    REQUIRE(CLSIDFromProgID(L"WebPrint.Application", &id) == S_OK);
    REQUIRE(CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, server_.PutVoid()) == S_OK);
    dialog_ = WaitForWindow("WebPrint");
    DWORD process = 0;
    GetWindowThreadProcessId(dialog_.Get(), &process);
    process_.Reset(OpenProcess(SYNCHRONIZE, FALSE, process));
  }

  HRESULT Call(std::wstring name, std::vector<VARIANT> lastFirst = {}) const {
    DISPID member = 0;
    LPOLESTR names = name.data();
    if (const HRESULT found = server_->GetIDsOfNames(IID_NULL, &names, 1, 0, &member)) return found;
    DISPPARAMS arguments{.rgvarg = lastFirst.data(), .cArgs = lastFirst.size()};
    VARIANT result{};
    const HRESULT called = server_->Invoke(member, IID_NULL, 0, DISPATCH_METHOD, &arguments, &result, nullptr, nullptr);
    if (called == S_OK) CHECK((result.vt == VT_I4 && result.lVal == 0));
    return called;
  }

  void PrintFile(const char* page, bool prompt) const {
    const Bstr path = MakeBstr(page);
    std::vector<VARIANT> arguments(2);
    arguments[0].vt = VT_I4;  // as a script may pass it
    arguments[0].lVal = prompt;
    arguments[1].vt = VT_BSTR;
    arguments[1].bstrVal = path.Get();
    CHECK(Call(L"PrintFile", arguments) == S_OK);
  }

  const Window& Dialog() const { return dialog_; }
  void Release() { server_.Reset(); }
  bool ServerEnds() const {
    return WaitUntil([&] { return WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; });
  }

 private:
  ComScope com_;
  ComPtr<IDispatch> server_;
  Window dialog_;
  Handle process_;
};

// Wine, with no window manager, restores a minimised window soon after it is shown, so the dialog is looked at as soon
// as it shows.
bool ShowsMinimised(const char* title) {
  for (const DWORD start = GetTickCount(); GetTickCount() - start < 30'000; Sleep(1)) {
    const HWND window = FindWindowA("#32770", title);
    if (window && IsWindowVisible(window)) return IsIconic(window);
  }
  return false;
}

}  // namespace

TEST_CASE("a start by the user registers the server and shows the minimised dialog with the system's browser") {
  const RunningProgram program("webprint.exe");
  CHECK(ShowsMinimised("WebPrint"));
  const Window dialog = WaitForWindow("WebPrint");
  // The browser control comes after the dialog has shown itself, minimised.
  CHECK(WaitUntil([&] { return std::ranges::count(dialog.Controls(), "Shell Embedding", &Window::ClassName) == 1; }));
  CHECK(ReadRegString(HKEY_CLASSES_ROOT, R"(CLSID\{90A0DB03-46DE-11D1-AC8B-0000B435F7ED}\LocalServer32)", "") ==
        SuitePath("webprint.exe"));
  ShowWindow(dialog.Get(), SW_RESTORE);
  dialog.Screenshot("webprint");
  dialog.Close();
  CHECK(program.Finish().code == 0);
}

TEST_CASE("pages are printed as asked, and Shutdown ends a held server only after the last of them") {
  REQUIRE(WriteRegString(HKEY_CLASSES_ROOT, kBrowserServerKey, "", FixturePath("test_control.dll")));
  const Client client;
  CHECK(client.Call(L"Print") == DISP_E_UNKNOWNNAME);
  CHECK(client.Call(L"printfile") == DISP_E_BADPARAMCOUNT);
  client.PrintFile("first.htm", true);
  REQUIRE(WaitUntil([] { return IsFile(kPrintNotes); }));

  client.Dialog().Close();
  REQUIRE(WaitUntil([&] { return !client.Dialog().IsVisible(); }));
  client.PrintFile("overtaken.htm", true);
  client.PrintFile("last.htm", false);
  CHECK(client.Call(L"Shutdown") == S_OK);
  CHECK(client.ServerEnds());
  CHECK(ReadTestFile(kPrintNotes) == "first.htm 6 1;last.htm 6 2;");
}

TEST_CASE("without a browser control the calls still succeed, and a closed server ends with its client") {
  REQUIRE(WriteRegString(HKEY_CLASSES_ROOT, kBrowserServerKey, "", "missing.dll"));
  Client client;
  client.PrintFile("page.htm", false);
  client.Dialog().Close();
  REQUIRE(WaitUntil([&] { return !client.Dialog().IsVisible(); }));
  client.Release();
  CHECK(client.ServerEnds());
}
