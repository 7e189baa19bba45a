// The HTML writer: the bytes that it writes, its failures, and that the host can show its pages.
#include "pages/dlhtml/dlhtml.h"

#include <functional>

#include "pages/testing/host_driver.h"
#include "support/file.h"

using namespace mw;
using namespace mw::test;

namespace {

constexpr std::string_view kTail = "\r\n</BODY >\r\n</HTML>";

// A section of the settings file, written for the test.
const char* Section(const char* name, std::initializer_list<std::pair<const char*, const char*>> values) {
  for (const auto& [key, value] : values)
    WritePrivateProfileStringA(name, key, value, SuitePath("mwadvhtm.ini").c_str());
  return name;
}

// What `write` puts between the page's head and its tail.
std::string Written(const char* section, const std::function<void(HANDLE)>& write) {
  const HANDLE file = OpenHTMFile("page.htm", section);
  const size_t head = ReadTestFile("page.htm").size();
  write(file);
  REQUIRE(CloseHTMFile(file));
  const std::string page = ReadTestFile("page.htm");
  REQUIRE(page.ends_with(kTail));
  return page.substr(head, page.size() - head - kTail.size());
}

}  // namespace

TEST_CASE("a page has its section's colour, and its texts as they are given") {
  const HANDLE file = OpenHTMFile("page.htm", "Absent");
  CHECK(StringToHTMFile(file, "<B>"));
  CHECK_FALSE(StringToHTMFile(file, ""));
  CHECK(HREFStringToHTMFile(file, "Ask"));
  CloseHTMFile(file);
  CHECK(ReadTestFile("page.htm") ==
        "\r\n<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY BGCOLOR=\"#a4bCe4\">\r\n\r\n<B>\r\n<P><A HREF=\"Advisor.htm\">Ask;"
        "\r\n</BODY >\r\n</HTML>");
  CloseHTMFile(OpenHTMFile("page.htm", nullptr));
  CHECK(ReadTestFile("page.htm").find("#f3f6fb") != std::string::npos);
  CHECK(OpenHTMFile("", nullptr) == INVALID_HANDLE_VALUE);
}

TEST_CASE("the object and its parameters come from the settings, unless they are given") {
  const char* section = Section("Some", {{"ID", "X"}, {"WIDTH", "40"}, {"HEIGHT", "50"}, {"InProcDLL", "Dll"}});
  CHECK(Written(section, [](HANDLE file) { CHECK(BuildObjectHTML(file, 0, 300) == 1); }) ==
        "<OBJECT ID=X\r\nTYPE=NONE\r\nclassid=NONE\r\nWIDTH=40\r\nHEIGHT=300>\r\n\r\n");
  CHECK(Written(section, [](HANDLE file) { CHECK(BuildParamHTML(file, "a.dll", nullptr, "b.bmp") == 1); }) ==
        "<PARAM NAME=\"DefTargetFrame\" VALUE=\"Desktop\">\r\n"
        "<PARAM NAME=\"InstDirRegKey\" VALUE=\"SOFTWARE\\Dynalith Inc\\Installed\\Dynalith Mendwell\">\r\n"
        "<PARAM NAME=NONE VALUE=b.bmp>\r\n\r\n"
        "<PARAM NAME=NONE VALUE=\"mk:@MSITStore:html/mw98html.chm::/home\">\r\n\r\n"
        "<PARAM NAME=Dll VALUE=a.dll>\r\n\r\n");
}

TEST_CASE("each kind of button has its items") {
  int counter = 3;
  CHECK(Written(nullptr, [](HANDLE file) { AddButtonWithGIF(file, "g", 1, 2, 0, "i.gif", "go", 1); }) ==
        "<PARAM NAME=\"g\" VALUE=\"Command:go;CommandID:200;XPos:1;YPos:2;ImageName:i.gif;BackgroundImage:1\">\r\n");
  CHECK(Written(nullptr, [&](HANDLE file) { AddButtonWithText(file, "t", "Hi", 1, 2, 7, nullptr, &counter, 1); }) ==
        "<PARAM NAME=\"t\" VALUE=\"Command:page3;;CommandID:7;ImageName:NULL;width:400;height:18;XPos:1;YPos:2;;"
        "Font:Arial;size:15;Underline:1;Color:#0000ff;ButtonText:Hi;Properties:t\">\r\n"
        "<PARAM NAME=\"t\" VALUE=\"ButtonText:Hi\">\r\n");
  CHECK(counter == 4);
  CHECK(Written(nullptr, [](HANDLE file) { AddButtonWithText(file, "c", nullptr, 1, 2, 7, "box.bmp", nullptr, 1); }) ==
        "<PARAM NAME=\"c\" VALUE=\"Command:box;;CommandID:7;ImageName:NULL;XPos:1;YPos:2;AutoCheckBox:1\">\r\n");
  CHECK(Written(nullptr, [](HANDLE file) { AddButtonWithTextEx(file, "e", "", 1, 2, 30, 40, 7, "b.bmp", nullptr); }) ==
        "<PARAM NAME=\"e\" VALUE=\"Command:b;;CommandID:7;ImageName:NULL;width:30;height:40;XPos:1;YPos:2;\">\r\n");
  CHECK(Written("Absent", [&](HANDLE file) {
          CHECK(AddButtonWithText(file, "t", "Hi", 1, 2, 7, "b.bmp", &counter, 0) == 0);
        }) == "");
}

TEST_CASE("every function answers 0 for a failed write and for either kind of missing file") {
  const std::function<int(HANDLE)> writers[] = {
      [](HANDLE file) { return StringToHTMFile(file, "x"); },
      [](HANDLE file) { return HREFStringToHTMFile(file, "x"); },
      [](HANDLE file) { return BuildObjectHTML(file, 1, 1); },
      [](HANDLE file) { return BuildParamHTML(file, "x", nullptr, nullptr); },
      [](HANDLE file) { return AddButtonWithGIF(file, "x", 0, 0, 0, "x", "x", 0); },
      [](HANDLE file) { return AddButtonWithText(file, "x", "x", 0, 0, 0, nullptr, nullptr, 0); },
      [](HANDLE file) { return AddButtonWithTextEx(file, "x", "x", 0, 0, 1, 1, 0, nullptr, nullptr); },
      CloseHTMFile};
  const HANDLE file = OpenHTMFile("page.htm", nullptr);
  for (const auto& write : writers) {
    CHECK(write(nullptr) == 0);
    CHECK(write(INVALID_HANDLE_VALUE) == 0);
    const FailingWrite failing(1);
    CHECK(write(file) == 0);
    CHECK(failing.Happened());
  }
  const FailingWrite failing(1);
  CHECK(OpenHTMFile("page.htm", nullptr) == INVALID_HANDLE_VALUE);
  CHECK(DeleteFileA("page.htm"));
}

TEST_CASE("the host shows a written page, loads its DLL and works its buttons") {
  const HANDLE file = OpenHTMFile("C:\\Work\\shown.htm", nullptr);
  StringToHTMFile(file, "Written text");
  BuildObjectHTML(file, 0, 0);
  BuildParamHTML(file, "welcome.dll", nullptr, nullptr);
  AddButtonWithText(file, "link", "One; two", 0, 0, 0, nullptr, nullptr, 0);
  AddButtonWithText(file, "box", nullptr, 0, 30, 0, "box.bmp", nullptr, 1);
  AddButtonWithGIF(file, "Back", 0, 60, 0, "back.gif", "start.htm", 0);
  REQUIRE(CloseHTMFile(file));

  HostDriver host;
  host.Open("C:\\Work\\shown.htm");
  CHECK(host.Text() == "Written text\nOne; two\nBack");
  CHECK(GetPropA(host.Page().Get(), "DLAFOCXNotifyProc"));
  host.Placeholder("box").Click();
  CHECK(WaitUntil([&] { return host.Placeholder("box").IsChecked(); }));
  host.Follow("Back", "Home");
}
