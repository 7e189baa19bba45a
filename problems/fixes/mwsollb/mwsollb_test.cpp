// The solution list box over the sample problems.
#include "problems/fixes/mwsollb/mwsollb.h"

#include "standins/mwprbmgr/samples/sample_problems.h"
#include "support/file.h"
#include "support/released.h"
#include "testkit/drawn_rows.h"
#include "testkit/list_holder.h"

using namespace mw::test;

namespace {

using Rows = std::vector<std::string>;
using Numbers = std::vector<int>;

// The lines of SAMPLE_BROKEN_LINES.
enum Line { kFirstCause, kAutomatic, kAdvice, kAdviceGoesOn, kSecondCause, kManual };

class Solutions {
 public:
  void Show(int mode = kListAllSolutions, MwProblemDetail* detail = nullptr) {
    REQUIRE(box->Attach(holder.Placeholder(), mode, &problem, detail, ListHolder::Callback) == 1);
    REQUIRE(box->Fill() == 1);
  }

  void Click(int line) const {
    RECT area;
    holder.List().Send(LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&area));
    holder.List().Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.left + 5, area.top + 1));
  }

  Numbers Selected() const {
    Numbers lines(holder.List().Send(LB_GETSELCOUNT));
    holder.List().Send(LB_GETSELITEMS, lines.size(), reinterpret_cast<LPARAM>(lines.data()));
    return lines;
  }

  SampleProblems samples{{SAMPLE_BROKEN_LINES}};
  MwProblem& problem = samples.Find(SAMPLE_BROKEN_LINES);
  ListHolder holder;
  mw::Released<MwSolutionListBox> box{CreateMwSolutionListBox()};
};

}  // namespace

TEST_CASE_FIXTURE(Solutions, "the causes that hold are listed with their numbered solutions, the first one selected") {
  Show();
  CHECK(DrawnRows(holder.List()) ==
        Rows{"#101|A setup program has damaged lines that are still needed.",
             "Solution 1:|Click Fix to mend the lines.", "Solution 2:|Open C:\\Samples\\SAMPLE.CFG in an editor.",
             "Correct the lines by hand.", "#101|The lines are left over from a program that has been removed.",
             "Solution 1:|Click Manual Fix to remove the lines."});
  CHECK(Selected() == Numbers{kAutomatic});
  CHECK(holder.TakeNotices() == std::vector<ListHolder::Notice>{{holder.Page(), LBN_SELCHANGE}});

  std::string walk;
  char* text = nullptr;
  int id = 0;
  for (int index = 0; box->NextCause(&index, &text, &id);) {
    walk += " " + std::to_string(id) + ":";
    for (int counter = 0; box->NextSolutionLine(index, &counter, &text, &id);) walk += std::to_string(id);
  }
  CHECK(walk == " 10:122 20:3");
}

TEST_CASE_FIXTURE(Solutions, "a click or an arrow key selects a cause, or all the lines of a solution") {
  Show();
  const struct {
    int line;
    Numbers selected;
    int hasFix;
    int autoFix;
  } kCases[] = {{kAdviceGoesOn, {kAdvice, kAdviceGoesOn}, 0, 0},
                {kAutomatic, {kAutomatic}, 1, 1},
                {kManual, {kManual}, 1, 0},
                {kSecondCause, {kSecondCause}, 0, 0},
                {kAdvice, {kAdvice, kAdviceGoesOn}, 0, 0}};
  for (const auto& each : kCases) {
    CAPTURE(each.line);
    holder.TakeNotices();
    Click(each.line);
    CHECK(Selected() == each.selected);
    CHECK(box->HasFix() == each.hasFix);
    CHECK(box->IsAutoFixAllowed() == each.autoFix);
    CHECK(holder.TakeNotices().size() == 1);
  }
  holder.List().Send(WM_KEYDOWN, VK_DOWN);
  CHECK(Selected() == Numbers{kSecondCause});
  CHECK(box->Fix(0, 0, nullptr, nullptr) == 0);
  holder.List().Send(WM_KEYDOWN, VK_UP);
  CHECK(Selected() == Numbers{kAdvice, kAdviceGoesOn});
}

TEST_CASE_FIXTURE(Solutions, "with a detail, ignoring and fixing are about that detail, and the picture follows") {
  Show(kListAllSolutions, ListFrom<MwProblemDetail>(problem, &MwProblem::GetDetails).at(1));
  CHECK(DrawnRows(holder.List()).back() == "Solution 1:|Type the line again.");
  CHECK(box->SetIgnore(1) == 1);
  CHECK(DrawnRows(holder.List())[kFirstCause].starts_with("#102|"));
  CHECK(problem.IsIgnored() == 0);
  CHECK(box->SetIgnore(0) == 1);

  Click(kManual);
  int restartNeeded = -1;
  CHECK(box->Fix(0, 0, &restartNeeded, nullptr) == 1);
  CHECK(restartNeeded == 0);
  CHECK(ReadTestFile(kSampleConfig) == "first\r\nBROKEN one\r\nmiddle\r\nlast\r\n");
  CHECK(DrawnRows(holder.List())[kFirstCause].starts_with("#103|"));
  CHECK(problem.IsFixed() == 0);
}

TEST_CASE("a list of manual solutions leaves out the automatic ones, and a cause that has no others") {
  const SampleProblems samples({SAMPLE_BROKEN_LINES, SAMPLE_STUBBORN});
  for (const auto& [problemId, lines] : {std::pair(SAMPLE_BROKEN_LINES, 5), std::pair(SAMPLE_STUBBORN, 0)}) {
    const ListHolder holder;
    const mw::Released<MwSolutionListBox> box(CreateMwSolutionListBox());
    REQUIRE(box->Attach(holder.Placeholder(), kListManualSolutions, &samples.Find(problemId), nullptr, nullptr) == 1);
    CHECK(box->Fill() == 1);
    CHECK(holder.List().Send(LB_GETCOUNT) == lines);
  }
}

TEST_CASE_FIXTURE(Solutions, "it is attached once, and its release, even during a fix, restores the placeholder") {
  CHECK(box->Attach(nullptr, kListAllSolutions, &problem, nullptr, nullptr) == 0);
  CHECK(box->Attach(holder.Placeholder(), 3, &problem, nullptr, nullptr) == 0);
  CHECK(box->Attach(holder.Placeholder(), kListAllSolutions, nullptr, nullptr, nullptr) == 0);
  CHECK(box->Fill() + box->Clear() + box->IsFixed() + box->SetIgnore(1) + box->Fix(1, 0, nullptr, nullptr) == 0);
  Show();
  CHECK(box->Attach(holder.Placeholder(), kListAllSolutions, &problem, nullptr, nullptr) == 0);
  CHECK(GetPropA(holder.Placeholder(), kSolutionListProperty) == box.get());

  static MwSolutionListBox* fixing;
  fixing = box.release();
  WriteTestFile(kSampleHold, "");
  SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR timer, DWORD) WINAPI {
    KillTimer(nullptr, timer);
    fixing->Release();
    mw::RemoveFile(kSampleHold);
  });
  CHECK(fixing->Fix(1, 0, nullptr, nullptr) == 1);
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
  CHECK(holder.IsAsAtFirst(kSolutionListProperty));
}
