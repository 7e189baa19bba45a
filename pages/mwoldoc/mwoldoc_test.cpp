// The documents page, in the host.
#include "pages/shared/page.h"
#include "pages/testing/host_driver.h"
#include "support/file.h"
#include "support/path.h"

using namespace mw;
using namespace mw::test;

TEST_CASE("the listed videos play only with a QuickTime that is recent enough") {
  WriteTestFile(SuitePath("Mendwell.db2"), "[Videos]\r\n1=First steps\r\n2=Undoing a fix\r\n4=Never listed\r\n");
  HostDriver host("docs.htm");
  const Window list = host.List("VideoListBox");
  CHECK(list.ListLines() == std::vector<std::string>{"First steps", "Undoing a fix"});
  CHECK_FALSE(host.Placeholder("playBtn").IsEnabled());
  list.SelectLine(1);
  host.Screenshot("documents");

  // Any file with a version resource will do: the suite's is 1.0, the system's much higher.
  const std::string quickTime = JoinPath(SystemFolder(), "QTIM32.DLL");
  ExpectBoxes boxes;
  host.Press("Play");
  CHECK(boxes.Next().text == "You need to install QuickTime Video.");
  WriteTestFile(quickTime, ReadTestFile(SuitePath("dllog.dll")));
  host.Press("Play");
  const Box outOfDate = boxes.Next();
  CHECK(outOfDate.text == "Your QuickTime Video is out of date.");
  CHECK(outOfDate.title == "Mendwell");
  CHECK_FALSE(IsFile(SuitePath("html\\clipplay1.htm")));

  WriteTestFile(quickTime, ReadTestFile(JoinPath(SystemFolder(), "version.dll")));
  PostMessageA(GetParent(list.Get()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.Get()), LBN_DBLCLK), 0);
  host.WaitForPage("Video");
  CHECK(ReadTestFile(SuitePath("html\\clipplay1.htm")) ==
        "\r\n<HTML>\r\n<HEAD>\r\n</HEAD>\r\n\r\n<embed width=346 height=285 src=QtSample.mov control=0 play=100\r\n"
        "LOOP=FALSE MCSCALEMOVIETOFIT=TRUE MCNOTVISIBLE=TRUE\r\n"
        "CONTROLLER=TRUE AUTOPLAY=TRUE KEEPASPECTRATIO=FALSE PLAYEVERYFRAME=FALSE>\r\n\r\n</BODY >\r\n</HTML>");
  host.Press("Play QtSample.mov");
  CHECK(boxes.Next().text == "C:\\Mendwell\\html\\QtSample.mov was not found.");
}

TEST_CASE("the index links to each manual that has a front page, in order and whatever its name") {
  HostDriver host("docs.htm");
  host.Follow("About the video library", "Video library");
  host.Follow("Back to manuals and videos", "Documents");
  host.Follow("Your computer's manuals", "Manuals");
  host.WaitForText("The Tolvane manual is not found in your system.");

  for (const std::string name : {"b", "A", "c &lt; #1", ".hidden"}) {
    WriteTestFile(SuitePath("TLDocs\\" + name + "\\myframes.htm"), "<TITLE>Manual</TITLE>");
  }
  WriteTestFile(SuitePath("TLDocs\\bare\\index.htm"), "");
  host.Follow("Documents", "Documents");
  host.Follow("Your computer's manuals", "Manuals");
  CHECK(host.Page().Text() == "Your computer's manuals\nA\nb\nc &lt; #1\nBack to manuals and videos\n");
  CHECK(ReadTestFile(SuitePath("html\\pages\\mwTLDocs.htm"))
            .starts_with("\r\n<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY BGCOLOR=\"#f3f6fb\" BGPROPERTIES=FIXED BACKGROUND="
                         "\"..\\Images\\Desktop\\TLBack.gif\" LEFTMARGIN=80 TOPMARGIN=30>\r\n\r\n"
                         "\r\n<BR><A HREF=\"C:\\Mendwell\\TLDocs\\A\\myframes.htm\">A</BR>\r\n"));
  host.Screenshot("manuals");
  host.Follow("c &lt; #1", "Manual");
}

TEST_CASE("END destroys the video dialog") {
  const HWND page = CreateWindowA("Static", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  SetPropA(page, "DLAFOCXData:VideoListBox", page);
  DLAFNotifyProc(page, WM_COMMAND, MAKEWPARAM(AF_OCX_START, 0), 0);
  CHECK(Window(page).Controls().size() == 2);
  DLAFNotifyProc(page, WM_COMMAND, MAKEWPARAM(AF_OCX_END, 0), 0);
  CHECK(Window(page).Controls().empty());
  DestroyWindow(page);
}
