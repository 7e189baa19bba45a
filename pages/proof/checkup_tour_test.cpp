// A new user's way from the launcher through check-up, fix, log, undo and redo, with the real checks and the real
// windows. It tells each step and saves screenshots, because the demo runs it too.
#include <cstdio>

#include "pages/testing/host_driver.h"
#include "problems/planting/planted_problems.h"
#include "support/file.h"

using namespace mw::test;
using planted::FileChange;

namespace {

constexpr char kProblemList[] = "FixingProblems";

// The rows of the potential problems.
enum Row { kPrinter, kConfigSys, kFirstDeadLine, kSecondDeadLine };

void Tell(const std::string& text) {
  std::printf("   %s\n", text.c_str());
  std::fflush(stdout);
}

bool IsFixed(const FileChange& change) { return mw::ReadWholeFile(change.path) == change.fixed; }
bool IsBroken(const FileChange& change) { return mw::ReadWholeFile(change.path) == change.broken; }

class Tour {
 public:
  void CheckUp(int critical, int potential) const {
    host_.Follow("Check-up", "Summary");
    ExpectSummary(std::to_string(critical) + " Critical Problems Found",
                  std::to_string(potential) + " Potential Problems Found");
  }

  void Begin() const {
    Tell("Planted: a conflicting driver, a missing printer driver, two dead lines in CONFIG.SYS.");
    host_.Screenshot("tour_1_start");
    host_.Follow("Check this computer", "Summary");
    ExpectSummary("1 Critical Problems Found", "2 Potential Problems Found");
    CHECK((IsBroken(driver_) && IsBroken(printer_) && IsBroken(config_)));
    host_.Screenshot("tour_2_summary");
  }

  void IgnoreOneAndFixOne() const {
    Tell("Ignoring the printer driver, and fixing one line of CONFIG.SYS from the list.");
    host_.Follow("View potential", "Problems");
    REQUIRE(host_.List(kProblemList).Send(LB_GETCOUNT) == kSecondDeadLine + 1);
    PressAndWait("Ignore", "ignoBtn");
    host_.List(kProblemList).SelectLine(kFirstDeadLine);
    PressAndWait("Fix", "Fixbtn");
    const std::string config = ReadTestFile(config_.path);
    CHECK(config.find("OLDCD") == config.npos);
    CHECK(config.find("HANDSCAN") != config.npos);
    CHECK(IsBroken(printer_));
    host_.List(kProblemList).SelectLine(kConfigSys);
    host_.Screenshot("tour_3_problems");
  }

  void FixFromDetails() const {
    Tell("Reading the causes and solutions, and fixing the rest of CONFIG.SYS there.");
    host_.Follow("Details", "Details");
    host_.WaitForText("CONFIG.SYS loads a device driver whose file is missing.");
    host_.Screenshot("tour_4_details");
    host_.Press("Fix");
    host_.WaitForText("This has been fixed.");
    CHECK(IsFixed(config_));

    host_.Follow("Back to problems", "Problems");
    CHECK(host_.List(kProblemList).Send(LB_GETCURSEL) == kConfigSys);
    host_.Follow("Back to summary", "Summary");
    ExpectSummary("1 Critical Problems Found", "1 of 2 Potential Problems Fixed");
  }

  void Reactivate() const {
    Tell("Reactivating the ignored problem.");
    host_.Follow("Ignored", "Ignored problems");
    host_.Screenshot("tour_5_ignored");
    host_.Placeholder("rem2Btn").Click();
    REQUIRE(WaitUntil([&] { return !host_.Placeholder("rem2Btn").IsEnabled(); }));
  }

  void FixAll() {
    Tell("Fixing all.");
    host_.Press("Fix all");
    ExpectBox("All the problems on your system were fixed");
    host_.WaitForPage("Problems");
    ExpectFiles(IsFixed, "mended");
  }

  void ReadLog() const {
    Tell("Reading the log.");
    host_.Follow("Log", "Log");
    CHECK(host_.List("ProblemLog").Send(LB_GETCOUNT) > 3);
    CHECK(host_.Placeholder("prntBtn").IsEnabled());
    host_.Screenshot("tour_6_log");
  }

  void UndoAll() {
    Tell("Undoing every fix, the latest first.");
    host_.Follow("Undo", "Undo");
    host_.Screenshot("tour_7_undo");
    for (int row = host_.List("Undo").Send(LB_GETCOUNT) - 1; row >= 0; --row) {
      Replay(row, "undobtn", "The undo operation was completed.");
    }
    ExpectFiles(IsBroken, "as they were planted");
  }

  void RedoAll() {
    Tell("Redoing every fix.");
    host_.Follow("Undo", "Undo");
    for (int row = 0; row < host_.List("Undo").Send(LB_GETCOUNT); ++row) {
      Replay(row, "redobtn", "The redo operation was completed.");
    }
    ExpectFiles(IsFixed, "mended");
  }

  void End() { host_.Close(); }

 private:
  void ExpectSummary(const std::string& critical, const std::string& potential) const {
    host_.WaitForText(critical);
    host_.WaitForText(potential);
    Tell("  The summary says: " + critical + ", " + potential + ".");
  }

  void ExpectBox(const char* start) {
    const Box box = boxes_.Next();
    CHECK_MESSAGE(box.text.starts_with(start), box.text);
    REQUIRE(WaitUntil([&] { return host_.Frame().IsEnabled(); }));
  }

  void ExpectFiles(bool (*state)(const FileChange&), const std::string& name) const {
    for (const FileChange* change : {&driver_, &printer_, &config_}) REQUIRE_MESSAGE(state(*change), change->path);
    Tell("  Byte for byte, the three files are " + name + ".");
  }

  // A button is disabled once it has dealt with the selected row.
  void PressAndWait(const char* caption, const char* name) const {
    host_.Press(caption);
    REQUIRE(WaitUntil([&] { return host_.Placeholder(name).IsVisible() && !host_.Placeholder(name).IsEnabled(); }));
  }

  // Presses the button if it is offered for that row.
  void Replay(int row, const char* name, const char* outcome) {
    host_.List("Undo").SelectLine(row);
    const Window button = host_.Placeholder(name);
    if (!button.IsVisible() || !button.IsEnabled()) return;
    button.Click();
    ExpectBox(outcome);
  }

  HostDriver host_;
  ExpectBoxes boxes_;
  FileChange driver_ = planted::ConflictingDriver();
  FileChange printer_ = planted::MissingPrinterDriver();
  FileChange config_ = planted::BrokenConfigSys();
};

}  // namespace

TEST_CASE_FIXTURE(Tour, "problems are found, ignored, reactivated, fixed, logged, undone and redone") {
  Begin();
  IgnoreOneAndFixOne();
  FixFromDetails();
  CheckUp(1, 0);
  Reactivate();
  CheckUp(1, 1);
  FixAll();
  ReadLog();
  UndoAll();
  CheckUp(1, 2);
  RedoAll();
  CheckUp(0, 0);
  End();
}
