// The shared page helpers, against a host that notes each call.
#include "pages/shared/form.h"
#include "pages/shared/host_shell.h"
#include "pages/shared/html_text.h"
#include "pages/shared/page.h"
#include "pages/shared/progress_text.h"
#include "pages/shared/title_bar.h"
#include "standins/halostage/com_objects.h"
#include "support/bstr.h"
#include "support/com.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::halostage;
using Calls = std::vector<std::string>;

namespace {

struct NotingShell : HostObject<IFrameShell> {
  HRESULT WINAPI Navigate(BSTR url, LONG, BSTR frame, LONG, LONG) override {
    return Note(BstrText(url) + " in " + BstrText(frame));
  }
  HRESULT WINAPI Command(LONG command, VARIANT_BOOL) override { return Note(std::to_string(command)); }
  HRESULT WINAPI SetStatus(BSTR text, LONG percent) override {
    return Note(BstrText(text) + ":" + std::to_string(percent));
  }

  HRESULT Note(const std::string& call) {
    calls.push_back(call);
    return S_OK;
  }

  Calls calls;
};

struct TwoButtons : HostObject<IFrameTitleBar> {
  HRESULT WINAPI GetButtonIds(WORD** ids, LONG* count) override {
    if (fails) return E_FAIL;
    *count = 2;
    *ids = static_cast<WORD*>(CoTaskMemAlloc(2 * sizeof(WORD)));
    (*ids)[0] = 1;
    (*ids)[1] = 0;
    return S_OK;
  }
  HRESULT WINAPI GetButtonState(WORD id, WORD* state) override {
    *state = states[id];
    return S_OK;
  }
  HRESULT WINAPI SetButtonState(WORD id, WORD state) override {
    states[id] = state;
    return S_OK;
  }

  std::vector<WORD> states = {0, 4};
  bool fails = false;
};

struct InHost {
  InHost() {
    SetPropA(page, kShellProperty, static_cast<IFrameShell*>(&shell));
    SetPropA(page, kTitleBarProperty, static_cast<IFrameTitleBar*>(&titleBar));
  }
  ~InHost() { DestroyWindow(page); }

  ComScope com;
  NotingShell shell;
  TwoButtons titleBar;
  HWND page = CreateWindowA("Static", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  FrameLocatorClass locator{page};
};

MSG NextTick() {
  MSG tick;
  GetMessageA(&tick, nullptr, WM_TIMER, WM_TIMER);
  return tick;
}

}  // namespace

TEST_CASE("only the signed low word of a WM_COMMAND is a command") {
  CHECK(PageCommand(WM_COMMAND, 0x1FFFF) == AF_OCX_START);
  CHECK(PageCommand(WM_USER, 101) == kNoPageCommand);
}

TEST_CASE_FIXTURE(InHost, "progress climbs, starts again after 100, and is run up at its end") {
  EndProgressText();
  CHECK(shell.calls.empty());

  BeginProgressText("first");
  const MSG firstTick = NextTick();
  shell.calls.clear();
  BeginProgressText("fix");
  CHECK(shell.calls == Calls{":0", "1000"});

  const MSG tick = NextTick();
  for (int count = 0; count < 101 + 98; ++count) DispatchMessageA(&tick);
  CHECK(shell.calls.at(2 + 100) == "fix:100");
  CHECK(shell.calls.at(2 + 101) == "fix:0");
  shell.calls.clear();
  EndProgressText();
  CHECK(shell.calls == Calls{"fix:99", "fix:100", "1001", ":0"});
  CHECK_FALSE(KillTimer(nullptr, firstTick.wParam));
  CHECK_FALSE(KillTimer(nullptr, tick.wParam));
}

TEST_CASE_FIXTURE(InHost, "the title bar is restored once, to what it was before the first save") {
  SaveTitleBar(page);
  SaveTitleBar(page);
  CHECK(titleBar.states == std::vector<WORD>{1, 1});
  RestoreTitleBar(page);
  CHECK(titleBar.states == std::vector<WORD>{0, 4});
  for (const char* name : {"DLAFOCXTitleBarIds", "DLAFOCXTitleBarStates", "DLAFOCXTitleBarCounter"}) {
    CHECK_FALSE(GetPropA(page, name));
  }

  titleBar.states = {2, 3};
  titleBar.fails = true;
  SaveTitleBar(page);
  RestoreTitleBar(page);
  CHECK(titleBar.states == std::vector<WORD>{2, 3});
}

TEST_CASE_FIXTURE(InHost,
                  "navigation goes to the given frame, else the default one, and without a shell to the system") {
  CHECK(NavigateHost(page, BSTR{}) == E_UNEXPECTED);
  NavigateHost(page, "a.htm");
  char defaultFrame[] = "Desktop";
  SetPropA(page, kDefaultTargetProperty, defaultFrame);
  NavigateHost(page, "b.htm");
  NavigateHost(page, MakeBstr("c.htm").Get(), nullptr, MakeBstr("other").Get());
  RemovePropA(page, kShellProperty);
  CHECK(FAILED(NavigateHost(page, "d.htm")));
  CHECK(shell.calls == Calls{"a.htm in ", "b.htm in Desktop", "c.htm in other"});
}

TEST_CASE("outside text is encoded for forms and for HTML") {
  CHECK(EncodeFormText("a b\r\n%@-'\\\t\x80\xE4\xFF") == "a+b%0d%0a%25%40%2d'\\\t%80%e4%ff");
  CHECK(ProtectFormValue("a@b.c &=+%\t\x7F\x80\xE4\xFF") == "a@b.c+%26%3d%2b%25%09%7f%80%e4%ff");
  CHECK(EscapeHtml("<a b=\"&lt;\">") == "&lt;a b=&quot;&amp;lt;&quot;&gt;");
}
