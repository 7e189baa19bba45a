// The fix page's commands, over the sample problems.
#include "pages/fixpage/fixpage.h"

#include "pages/testing/bare_page.h"
#include "support/file.h"

using namespace mw::test;
using namespace fixpage;

namespace {

constexpr char kList[] = "FixingProblems";

// The rows of the critical problems.
enum Row { kBrokenLines, kFirstLine, kSecondLine, kStubborn };

struct FixPage : BarePage {
  FixPage()
      : BarePage("fixpage.dll", {kList, "Fixbtn", "ignoBtn", "Finfbtn", "Finibtn", "canBtn", "crittxt", "potntxt",
                                 "perftxt", "fixngTxt"}) {
    ShowWindow(Control("canBtn").Get(), SW_HIDE);
    Send(AF_OCX_ACTIVATE);
  }

  void Show(ViewMode mode) {
    persistence.viewMode = mode;
    Send(kShowList);
  }

  std::string Buttons() const { return Usable({"Fixbtn", "ignoBtn", "Finfbtn", "Finibtn", "canBtn"}); }
};

}  // namespace

TEST_CASE_FIXTURE(FixPage, "each view has its rows and its heading, in one list") {
  const struct {
    ViewMode mode;
    int rows;
    std::string heading;
  } views[] = {{ViewMode::Critical, 4, "crittxt"},  {ViewMode::Potential, 2, "potntxt"},
               {ViewMode::Tips, 1, "perftxt"},      {ViewMode::CriticalAndPotential, 4, "perftxt"},
               {ViewMode::Remaining, 7, "perftxt"}, {ViewMode{9}, 0, "perftxt"}};
  for (const auto& view : views) {
    CAPTURE(view.mode);
    Show(view.mode);
    CHECK(Control(kList).Controls().size() == 1);
    CHECK(List(kList).Send(LB_GETCOUNT) == view.rows);
    CHECK(Usable({"crittxt", "potntxt", "perftxt"}) == view.heading);
  }
  CHECK(Send(AF_OCX_ACTIVATE, 2) == 2);
  CHECK(Send(AF_OCX_ACTIVATE, 3) == 0);
}

TEST_CASE_FIXTURE(FixPage, "the buttons follow the selected row, also the remembered one") {
  Show(ViewMode::Potential);
  CHECK(Buttons() == "Fixbtn ignoBtn Finfbtn Finibtn");
  List(kList).SelectLine(1);
  CHECK(Buttons() == "ignoBtn Finfbtn Finibtn");

  Send(kIgnoreSelected);
  CHECK(samples.Find(SAMPLE_ADVICE_ONLY).IsIgnored() == 1);
  CHECK(Buttons() == "Finfbtn Finibtn");

  Send(kRememberSelected);
  Send(kShowList);
  CHECK(List(kList).Send(LB_GETCURSEL) == 1);
  CHECK(Buttons() == "Finfbtn Finibtn");
}

TEST_CASE_FIXTURE(FixPage, "a double click fixes, except in the view of critical and potential problems") {
  Show(ViewMode::CriticalAndPotential);
  DoubleClick(kList);
  CHECK(ReadTestFile(kSampleConfig) == kBrokenConfig);
  Show(ViewMode::Critical);
  DoubleClick(kList);
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
  CHECK(Buttons() == "Finfbtn Finibtn");
}

TEST_CASE_FIXTURE(FixPage, "a fix that fails offers the manual solutions, and remembers its row") {
  ExpectBoxes boxes({IDNO});
  Show(ViewMode::Critical);
  List(kList).SelectLine(kStubborn);
  Send(kFixSelected);
  CHECK(boxes.Next().text ==
        "The selected problem could not be fixed automatically. The problem may be solved using Manual Fix. Would you "
        "like to see the Manual Fix solutions?");
  CHECK(persistence.selected.problem == &samples.Find(SAMPLE_STUBBORN));
  CHECK(Buttons() == "Fixbtn ignoBtn Finfbtn Finibtn");
}

TEST_CASE_FIXTURE(FixPage, "fixing all tells whether it was stopped, fixed everything or left something") {
  ExpectBoxes boxes;
  persistence.viewMode = ViewMode::Potential;
  WhileHeld([&] { Send(kFixAll); }, [&] { Send(kCancelFixAll); });
  CHECK(boxes.Next().text == "AutoFix stopped. Click OK to view the remaining problems.");

  persistence.viewMode = ViewMode::Tips;
  Send(kFixAll);
  CHECK(boxes.Next().text ==
        "All of your problems could not be fixed automatically. Click OK to view the remaining problems.");

  persistence.viewMode = ViewMode::Remaining;
  for (const char* path : {kSampleConfig, kSampleJunk, kSampleStubborn, kSampleAdvice}) mw::RemoveFile(path);
  samples.PlantMissingFiles(1);
  Send(kFixAll);
  CHECK(boxes.Next().text == "All the problems on your system were fixed sucessfully.");
}

TEST_CASE_FIXTURE(FixPage,
                  "an ignored problem is no failure of fixing all, and the list then shows what is left, tips too") {
  ExpectBoxes boxes;
  Show(ViewMode::CriticalAndPotential);
  const std::vector<MwProblem*> ignored = {&samples.Find(SAMPLE_STUBBORN), &samples.Find(SAMPLE_ADVICE_ONLY)};
  for (const int row : {1, 3}) {
    List(kList).SelectLine(row);
    Send(kIgnoreSelected);
  }
  Send(kFixAll);
  CHECK(boxes.Next().text == "All the problems on your system were fixed sucessfully.");
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);

  Send(kShowList);
  std::vector<MwProblem*> listed;
  for (int row = 0; row < List(kList).Send(LB_GETCOUNT); ++row) {
    listed.push_back(reinterpret_cast<ProblemStruct*>(List(kList).Send(LB_GETITEMDATA, row))->problem);
  }
  CHECK(listed == std::vector{ignored[0], ignored[1], &samples.Find(SAMPLE_JUNK_FILE)});
}

TEST_CASE_FIXTURE(FixPage, "no command frees the list under a fix that pumps messages") {
  int command = 0;
  SUBCASE("one") { command = kFixSelected; }
  SUBCASE("all") { command = kFixAll; }
  Show(ViewMode::Critical);
  WhileHeld([&] { Send(command); },
            [&] {
              if (command == kFixSelected) CHECK(Buttons() == "canBtn");
              const Window list = List(kList);
              for (const int other : {kFixSelected, kFixAll, kShowList, kIgnoreSelected, AF_OCX_DEACTIVATE})
                Send(other);
              CHECK(list.Exists());
            });
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
  CHECK(samples.IgnoreEntries().empty());
  CHECK_FALSE(List(kList).Exists());
}
