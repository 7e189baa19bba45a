// The detail page's commands, over the sample problems.
#include "pages/detailpage/detailpage.h"

#include "pages/testing/bare_page.h"
#include "support/file.h"
#include "support/path.h"
#include "support/text.h"

using namespace mw::test;
using namespace detailpage;

namespace {

constexpr char kList[] = "ProblemDetailListParentWnd";
constexpr char kDescription[] = "ProblemNameAndDescriptionWnd";

// The lines of SAMPLE_BROKEN_LINES.
enum Line { kFirstCause, kAutomatic, kAdvice, kAdviceGoesOn, kSecondCause, kManual };

struct DetailPage : BarePage {
  DetailPage() : BarePage("detailpage.dll", {kList, kDescription, "autofix", "ManFix", "Finibtn", "canBtn", "Fixed"}) {
    ShowWindow(Control("canBtn").Get(), SW_HIDE);
  }

  void Show(int problemId, MwProblemDetail* detail = nullptr) {
    persistence.selected = {&samples.Find(problemId), detail};
    Send(AF_OCX_ACTIVATE);
  }

  void Click(int line) const {
    RECT area;
    List(kList).Send(LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&area));
    List(kList).Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.left, area.top));
  }

  std::string Controls() const { return Usable({"autofix", "ManFix", "Finibtn", "canBtn", "Fixed"}); }

  std::string TakeSolutionPage() const {
    Send(kWriteSolutionPage);
    const auto files = mw::ListFolder(mw::TempFolder(), "DLT*.tmp");
    REQUIRE(files.size() == 1);
    const std::string path = mw::JoinPath(mw::TempFolder(), files[0].name);
    const std::string html = ReadTestFile(path);
    mw::RemoveFile(path);
    return mw::ReplaceAll(html, "\r\n", "|");
  }
};

}  // namespace

TEST_CASE_FIXTURE(DetailPage, "without a remembered problem there is no list, and nothing is fixed") {
  Send(AF_OCX_ACTIVATE);
  CHECK_FALSE(List(kList).Exists());
  Send(kAutoFix);
  CHECK(ReadTestFile(kSampleConfig) == kBrokenConfig);
  CHECK(ReadTestFile("DLLOG.LOG").find("[DetailPage] No problem to view.") != std::string::npos);
}

TEST_CASE_FIXTURE(DetailPage, "the buttons follow the selected solution, and Manual Fix runs it") {
  Show(SAMPLE_BROKEN_LINES);
  CHECK(Control(kDescription).Text() == "The file C:\\Samples\\SAMPLE.CFG has broken lines.");
  CHECK(Controls() == "autofix ManFix Finibtn");
  Click(kAdvice);
  CHECK(Controls() == "Finibtn");
  Click(kManual);
  CHECK(Controls() == "ManFix Finibtn");

  DoubleClick(kList);
  CHECK(ReadTestFile(kSampleConfig) == kBrokenConfig);
  Send(kManualFix);
  CHECK(ReadTestFile(kSampleConfig) == "first\r\nmiddle\r\nlast\r\n");
  CHECK(Controls() == "Finibtn Fixed");
}

TEST_CASE_FIXTURE(DetailPage, "a double click fixes the remembered detail alone") {
  Show(SAMPLE_BROKEN_LINES, ListFrom<MwProblemDetail>(samples.Find(SAMPLE_BROKEN_LINES), &MwProblem::GetDetails).at(1));
  DoubleClick(kList);
  CHECK(ReadTestFile(kSampleConfig) == "first\r\nBROKEN one\r\nmiddle\r\nMENDED two\r\nlast\r\n");
  CHECK(Controls() == "Finibtn Fixed");
}

TEST_CASE_FIXTURE(DetailPage, "a fix that fails is not shown as done") {
  Show(SAMPLE_STUBBORN);
  Send(kAutoFix);
  CHECK(Controls() == "autofix ManFix Finibtn");
}

TEST_CASE_FIXTURE(DetailPage, "no command frees the list under a fix that pumps messages") {
  Show(SAMPLE_BROKEN_LINES);
  WhileHeld([&] { Send(kAutoFix); },
            [&] {
              Click(kManual);
              Send(kManualFix);
              CHECK(Controls() == "canBtn");
              Send(AF_OCX_DEACTIVATE);
              CHECK(List(kList).Exists());
            });
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
  CHECK_FALSE(List(kList).Exists());
}

TEST_CASE_FIXTURE(DetailPage, "the solution page has the causes that hold, with their texts escaped") {
  Show(SAMPLE_ADVICE_ONLY);
  CHECK(TakeSolutionPage() ==
        "<!DOCTYPE HTML PUBLIC \"-//W3O//DTD W3 HTML 2.0//EN\">|<HTML>||<HEAD>|<TITLE>|Mendwell Problem Solution|"
        "</TITLE>|</HEAD>||<BODY>|<CENTER><H1>|Mendwell Problem Solution|</H1></CENTER>|<HR>|"
        "<P><H3>The cable &lt;A&gt; &amp; its plug are loose.|</H3>|<H4>|The computer was moved.|</H4>|"
        "<BLOCKQUOTE>|<H5>|Solution 1|</H5>|Push the plug in.|</BLOCKQUOTE>|</BODY></HTML>");

  Show(SAMPLE_BROKEN_LINES);
  const std::string html = TakeSolutionPage();
  CHECK(html.find("Solution 2|</H5>|Open C:\\Samples\\SAMPLE.CFG") != std::string::npos);
  CHECK(html.find("has been removed.|</H4>|<BLOCKQUOTE>|<H5>|Solution 1|") != std::string::npos);
  CHECK(html.find("mistyped") == std::string::npos);
}
