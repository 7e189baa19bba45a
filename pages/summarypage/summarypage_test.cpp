// The summary page's counts, views and report, over the sample problems.
#include "pages/summarypage/summarypage.h"

#include "interfaces/mwutil32.h"
#include "pages/testing/bare_page.h"
#include "support/file.h"
#include "support/text.h"
#include "testkit/printer.h"

using namespace mw::test;
using namespace summarypage;

namespace {

using Lines = std::vector<std::string>;

struct SummaryPage : BarePage {
  SummaryPage()
      : BarePage("summarypage.dll", {"CriticalProblems", "PotentialProblems", "RecommendedProblems", "critPblm",
                                     "potnpblm", "prefpblm", "Fixbtn"}) {}

  Lines Summary() const {
    Send(AF_OCX_ACTIVATE);
    return {Control("CriticalProblems").Text(), Control("PotentialProblems").Text(),
            Control("RecommendedProblems").Text(), Usable({"critPblm", "potnpblm", "prefpblm", "Fixbtn"})};
  }

  Lines Printed() const {
    const TestPrinter printer;
    Async answer([] { return TestPrinter::AnswerDialog(IDOK); });
    Send(kPrintReport);
    REQUIRE(answer.Result());
    Lines lines = printer.TakePrintout().Texts();
    for (std::string& line : lines) line = mw::Trim(line);
    return lines;
  }

  void KeepOnly(const std::string& kept) {
    for (const char* path : {kSampleConfig, kSampleWantedList, kSampleJunk, kSampleStubborn, kSampleAdvice}) {
      if (path != kept) mw::RemoveFile(path);
    }
    samples.CheckUp();
  }
};

}  // namespace

TEST_CASE_FIXTURE(SummaryPage, "the rows count what is found and fixed, and buttons with nothing behind them are off") {
  CHECK(Summary() == Lines{"2 Critical Problems Found", "2 Potential Problems Found",
                           "1 Tips && Performance Issues Found", "critPblm potnpblm prefpblm Fixbtn"});
  REQUIRE(samples.Fix(samples.Find(SAMPLE_BROKEN_LINES)) == 1);
  CHECK(Summary().at(0) == "1 of 2 CriticalProblems Fixed");

  KeepOnly(kSampleWantedList);
  REQUIRE(samples.Fix(samples.Find(SAMPLE_MISSING_FILE)) == 1);
  CHECK(Summary() == Lines{"0 Critical Problems Found", "1 of 1 Potential Problems Fixed",
                           "0 Tips && Performance Issues Found", "potnpblm"});
}

TEST_CASE_FIXTURE(SummaryPage, "a view button chooses the view and forgets the selected problem") {
  const std::pair<int, ViewMode> views[] = {{kViewPotential, ViewMode::Potential},
                                            {kViewCritical, ViewMode::Critical},
                                            {kViewTips, ViewMode::Tips},
                                            {kViewCriticalAndPotential, ViewMode::CriticalAndPotential}};
  for (const auto& [command, mode] : views) {
    persistence.selected = {&samples.Find(SAMPLE_STUBBORN)};
    Send(command);
    CHECK(persistence.viewMode == mode);
    CHECK(persistence.selected.problem == nullptr);
  }
}

TEST_CASE_FIXTURE(SummaryPage, "the printed report has each level's problems and details, or says that it has none") {
  mw::RemoveFile(kSampleJunk);
  samples.CheckUp();
  CHECK(mw::Join(Printed(), "|") ==
        "Problem Report|CRITICAL PROBLEMS FOUND|"
        "Critical Problem 1:|The file C:\\Samples\\SAMPLE.CFG has broken lines.|"
        "Detail Problem 1:|BROKEN one|Detail Problem 2:|BROKEN two|"
        "Critical Problem 2:|A device does not answer.|POTENTIAL PROBLEMS FOUND|"
        "Potential Problem 1:|The file C:\\Samples\\NEEDED.TXT is missing.|"
        "Potential Problem 2:|The cable <A> & its plug are loose.|No Tips or Performance Issues found.");
}

TEST_CASE_FIXTURE(SummaryPage, "another edition does not call its problems critical") {
  REQUIRE(WriteSetting("Setup", "Product", "Other"));
  KeepOnly(kSampleStubborn);
  CHECK(Summary().at(0) == "1 Problems Found");
  CHECK(Printed() == Lines{"Problem Report", "PROBLEMS FOUND", "Problem 1:", "A device does not answer.",
                           "No Potential Problems found.", "No Tips or Performance Issues found."});
  WriteSetting("Setup", "Product", "Mendwell");
}
