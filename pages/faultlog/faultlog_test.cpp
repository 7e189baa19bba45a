// The log page in the host's window, and what it prints.
#include "pages/testing/host_driver.h"
#include "standins/mwprbmgr/samples/sample_problems.h"
#include "testkit/printer.h"

using namespace mw::test;

namespace {

std::string CaptionOf(MwLogEntry* entry) {
  return "Problem originally fixed on " + TextFrom(*entry, &MwLogEntry::GetDate) + " at " +
         TextFrom(*entry, &MwLogEntry::GetTime);
}

template <class Fix>
std::string OperationOf(Fix* fix) {
  return " " + TextFrom(*ListFrom<MwFixOperation>(*fix, &Fix::GetOperations).at(0), &MwFixOperation::GetText);
}

}  // namespace

TEST_CASE("the log is printed, and its entries are removed without a change to the files") {
  const SampleProblems samples({SAMPLE_BROKEN_LINES, SAMPLE_MISSING_FILE});
  MwProblem& lines = samples.Find(SAMPLE_BROKEN_LINES);
  for (MwProblemDetail* detail : ListFrom<MwProblemDetail>(lines, &MwProblem::GetDetails)) {
    REQUIRE(samples.Fix(lines, detail) == 1);
  }
  REQUIRE(samples.Fix(samples.Find(SAMPLE_MISSING_FILE)) == 1);
  const std::vector<MwLogEntry*> entries = samples.LogEntries();
  const auto details = ListFrom<MwLogDetail>(*entries.at(0), &MwLogEntry::GetDetails);

  const TestPrinter printer;
  HostDriver host;
  host.Follow("Read the problem log", "Log");
  host.Screenshot("log-page");
  host.Press("Print...");
  REQUIRE(TestPrinter::AnswerDialog(IDOK));
  const Printout printout = printer.TakePrintout();
  REQUIRE(printout.Texts() == std::vector<std::string>{
                                  "Problem Log",
                                  CaptionOf(entries[0]),
                                  " The file C:\\Samples\\SAMPLE.CFG has broken lines.",
                                  " Problem Detail:",
                                  " BROKEN one",
                                  " Fix Operation:",
                                  OperationOf(details.at(0)),
                                  " Problem Detail:",
                                  " BROKEN two",
                                  " Fix Operation:",
                                  OperationOf(details.at(1)),
                                  CaptionOf(entries.at(1)),
                                  " The file C:\\Samples\\NEEDED.TXT is missing.",
                                  " Fix Operation:",
                                  OperationOf(entries[1]),
                              });
  CHECK(printout.lines[1].font == "Courier-BoldOblique");

  const Window list = host.List("ProblemLog");
  for (const int rowsLeft : {2, 1}) {
    host.Press("Remove");
    CHECK(WaitUntil([&] { return list.Send(LB_GETCOUNT) == rowsLeft; }));
  }
  CHECK(samples.LogEntries().empty());
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
  CHECK(!host.Placeholder("rem2Btn").IsEnabled());
  CHECK(!host.Placeholder("prntBtn").IsEnabled());
  host.Close();
}
