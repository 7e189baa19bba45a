// The host, through its window, with pages that the test writes and a page DLL that notes what it is told.
#include "pages/testing/form_server.h"
#include "pages/testing/host_driver.h"
#include "support/file.h"
#include "support/text.h"

using namespace mw;
using namespace mw::test;

namespace {

constexpr char kProbePage[] = R"(<TITLE>Probe</TITLE><OBJECT WIDTH=500 HEIGHT=200>
<PARAM NAME="InProcDLL" VALUE=probe_page.dll>
<PARAM NAME="StartCommand" VALUE="1000">
<PARAM NAME="AddressSetting" VALUE="ProbeAddress">
<PARAM NAME="Result" VALUE="Type:Text;XPos:0;YPos:0">
<PARAM NAME="Work" VALUE="XPos:0;YPos:30;CommandID:11;ButtonText:&Work">
<PARAM NAME="Off" VALUE="XPos:110;YPos:30;Disabled:1;CommandID:13;ButtonText:Off">
<PARAM NAME="Cancel" VALUE="XPos:220;YPos:30;Cancel:1;CommandID:12;ButtonText:Cancel">
<PARAM NAME="Area" VALUE="Type:Window;XPos:0;YPos:70;width:500;height:90;Anchor:LTRB">
<PARAM NAME="Send" VALUE="XPos:400;YPos:170;Anchor:RB;Command:Submit;ButtonText:Send">
<PARAM NAME="List" VALUE="XPos:0;YPos:170;Anchor:B;CommandID:14;ButtonText:List">
</OBJECT>)";

struct OnProbePage {
  OnProbePage() {
    RemoveFile("C:\\Work\\probe.log");
    WriteTestFile(SuitePath("probe_page.dll"), ReadTestFile(FixturePath("probe_page.dll")));
    host.Open(folder.Write("probe.htm", kProbePage));
  }

  static std::string Events() { return ReadWholeFile("C:\\Work\\probe.log").value_or(""); }

  void WaitForWork() const {
    REQUIRE(WaitUntil([&] { return host.Status() == "Working..." && host.Progress() > 0; }));
  }

  ScratchFolder folder;
  HostDriver host;
};

RECT AreaOf(const Window& window) {
  RECT area{};
  GetWindowRect(window.Get(), &area);
  return area;
}

}  // namespace

TEST_CASE("the launcher opens the start page, and a second start brings its page to the same window") {
  HostDriver host;
  CHECK(host.Title() == "Home");
  host.WaitForText("Welcome to Mendwell");
  host.Screenshot("start");
  CHECK(Run(SuitePath("Halostage.exe") + " /n\"C:\\Mendwell\\html\\cliplist.htm\" /aMendwell").code == 0);
  host.WaitForPage("Video library");
  host.Follow("Home", "Home");
  host.Close();
}

TEST_CASE("a document shows its text, its frames and its links, and one that cannot be shown is reported") {
  const ScratchFolder folder;
  folder.Write("parts\\inner.htm", "<title>No</title><BR><A HREF=next.htm#top>R&amp;D</BR><IFRAME SRC=inner.htm");
  folder.Write("parts\\next.htm", R"(<title>Next</title><a href="gone.htm">Gone</a> <a href='../code.htm'>Code</a>)");
  folder.Write("code.htm", R"(<object><param name=InProcDLL value=C:\Tests\probe_page.dll></object>)");
  HostDriver host;
  host.Open(folder.Write("outer.htm",
                         "<!DOCTYPE x><title>Outer</title><script>a<b()</script ></script><!-- <p>no --><h1>One</h1>"
                         "1 < 2 &lt;&#65;&gt; &odd;\r\n  <b>bold</b><frame src=parts/inner.htm>"));
  CHECK(host.Title() == "Outer");
  CHECK(host.Page().Text() == "One\n1 < 2 <A> &odd; bold\nR&D\n");
  host.Follow("R&D", "Next");

  ExpectBoxes boxes;
  host.Press("Gone");
  CHECK(boxes.Next().text.find("gone.htm cannot be shown") != std::string::npos);
  host.Press("Code");
  CHECK(boxes.Next().text.find("probe_page.dll could not be loaded") != std::string::npos);
  CHECK(host.Title() == "Next");
}

TEST_CASE("a long document scrolls to the link that has the focus") {
  const ScratchFolder folder;
  std::string html = "<a href=a.htm>First</a>";
  for (int line = 0; line < 60; ++line) html += "<p>Text";
  HostDriver host;
  host.Open(folder.Write("long.htm", html + "<p><a href=b.htm>Last</a>"));
  const auto lastIsInView = [&] { return AreaOf(host.Page().Button("Last")).bottom <= AreaOf(host.Page()).bottom; };
  CHECK_FALSE(lastIsInView());
  host.Key(VK_TAB);
  CHECK(WaitUntil(lastIsInView));
}

TEST_CASE_FIXTURE(OnProbePage, "a page that navigates is left only after its call has returned") {
  CHECK(host.Placeholder("Result").Text() == "Found by name");
  host.Press("Work");
  WaitForWork();
  CHECK(host.Title() == "Probe");
  CHECK_FALSE(host.Tab("Home").IsEnabled());
  host.Press("Cancel");
  host.WaitForPage("Home");
  CHECK(Events() == "-1 -4 1000 11 12 returned -5 -2 unloaded ");
  CHECK(host.Tab("Home").IsEnabled());
  CHECK(host.Status() == "");
  CHECK_FALSE(host.Progress());
}

TEST_CASE_FIXTURE(OnProbePage, "closing the window cancels a page's work and waits for it") {
  host.Press("Work");
  WaitForWork();
  host.Close();
  CHECK(Events() == "-1 -4 1000 11 12 returned -5 -2 unloaded ");
}

TEST_CASE_FIXTURE(OnProbePage, "the keyboard works the page, also inside the page's own message loop") {
  const auto focusComesTo = [&](const char* caption) {
    return WaitUntil([&] { return host.Focus().Text() == caption; });
  };
  host.Key(VK_TAB);
  CHECK(focusComesTo("Cancel"));
  host.Key(VK_TAB, VK_SHIFT);
  CHECK(focusComesTo("&Work"));
  host.Key(VK_SPACE);
  WaitForWork();
  host.Key(VK_ESCAPE);
  host.WaitForPage("Home");

  host.Open(folder / "probe.htm");
  host.Key('W', VK_MENU);
  WaitForWork();
  host.Key(VK_TAB);
  host.Key(VK_RETURN);
  host.WaitForPage("Home");
}

TEST_CASE_FIXTURE(OnProbePage, "anchored controls follow the window's size, and so do a page's list and its rows") {
  host.Press("List");
  const Window list = host.List("Area");
  CHECK(WaitUntil([&] { return GetWindowLongA(list.Get(), GWL_STYLE) & WS_TABSTOP; }));
  const RECT area = AreaOf(host.Placeholder("Area"));
  const RECT button = AreaOf(host.Placeholder("Send"));
  const RECT frame = AreaOf(host.Frame());
  MoveWindow(host.Frame().Get(), frame.left, frame.top, frame.right - frame.left - 50, frame.bottom - frame.top - 30,
             TRUE);
  CHECK(WaitUntil([&] { return AreaOf(host.Placeholder("Send")).top == button.top - 30; }));
  CHECK(AreaOf(host.Placeholder("Send")).left == button.left - 50);
  CHECK(AreaOf(list).left == area.left);
  CHECK(AreaOf(list).right == area.right - 50);
  CHECK(list.Send(LB_GETITEMHEIGHT, 0) == (area.right - area.left - 50) / 10);
}

TEST_CASE_FIXTURE(OnProbePage, "a form counts as delivered only when the server has accepted it") {
  const FormServer server;
  const struct {
    std::string address;
    const char* message;
    bool arrives;
  } cases[] = {{"", "Nothing was sent, because no address is set", false},
               {"ftp://127.0.0.1/", "is no web address", false},
               {"http://127.0.0.1:9/", "No answer came from 127.0.0.1", false},
               {server.Address(500), "did not accept it (status 500)", true},
               {server.Address(302), "did not accept it (status 302)", true},
               {server.Address(), "The form was delivered.", true}};
  ExpectBoxes boxes;
  for (const auto& [address, message, arrives] : cases) {
    SetFormAddress("ProbeAddress", address);
    host.Press("Send");
    const std::string text = boxes.Next().text;
    CHECK_MESSAGE(text.find(message) != text.npos, text);
    CHECK(server.Take().has_value() == arrives);
  }
}
