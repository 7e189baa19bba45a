// The problem list box over the sample problems.
#include "pages/faultlist/faultlist.h"

#include "interfaces/mservice.h"
#include "interfaces/mwutil32.h"
#include "standins/mwprbmgr/samples/sample_problems.h"
#include "support/file.h"
#include "testkit/drawn_rows.h"
#include "testkit/list_holder.h"

using namespace mw::test;

namespace {

using Rows = std::vector<std::string>;

constexpr unsigned long kPackage = 7;

// The rows of the critical problems.
enum Row { kBrokenLines, kFirstLine, kSecondLine, kStubborn };

void CALLBACK Cancel(HWND, UINT, UINT_PTR, DWORD) { RequestCancel(); }

struct Listed {
  Rows Drawn() const { return DrawnRows(holder.List()); }

  // The pictures and captions alone.
  Rows Captions() const {
    Rows rows = Drawn();
    for (std::string& row : rows) row.resize(row.rfind('|'));
    return rows;
  }

  ProblemStruct RowAt(int index) const {
    ProblemStruct* row = nullptr;
    REQUIRE(list.GetProblemDataByIndex(index, &row));
    return *row;
  }

  SampleProblems samples;
  ListHolder holder;
  FaultList list{holder.Placeholder(), kPackage, &samples.Manager(), &samples.Problems(), true};
  bool reboot = false;
};

}  // namespace

TEST_CASE("the constructor says what is missing, and the destructor leaves the parent as it was") {
  const SampleProblems samples;
  const ListHolder holder;
  const auto failure = [](HWND parent, unsigned long package, MwProblemMgr* manager, MwProblemList* problems) {
    try {
      const FaultList list(parent, package, manager, problems, true);
    } catch (const char* text) {
      return std::string(text);
    }
    return std::string();
  };
  const HWND parent = holder.Placeholder();
  CHECK(failure(nullptr, 0, nullptr, nullptr) == "m_hParent == 0");
  CHECK(failure(parent, 0, nullptr, nullptr) == "hProblemActionPackage == 0");
  CHECK(failure(parent, kPackage, nullptr, nullptr) == "m_pMwProblemManager == (MwProblemMgr*) 0");
  CHECK(failure(parent, kPackage, &samples.Manager(), nullptr) == "m_pMwProblemList == (MwProblemList*) 0");
  CHECK(failure(parent, kPackage, &samples.Manager(), &samples.Problems()) == "");
  CHECK(holder.IsAsAtFirst("none"));
}

TEST_CASE_FIXTURE(Listed, "levels are appended, each numbered from 1, with the details under their problem") {
  CHECK(list.PopulateProblemList(kLevelUnset));
  CHECK(list.GetSelectedProblemIndex() == -1);
  CHECK_FALSE(list.IsSelectedProblemAutoFixable());
  CHECK_FALSE(list.FixSelectedProblem(&reboot));
  CHECK(list.FixAllProblems());

  CHECK(list.PopulateProblemList(kLevelCritical));
  CHECK(list.PopulateProblemList(kLevelPotential));
  CHECK(Drawn() == Rows{"#104|Critical Problem 1:|The file C:\\Samples\\SAMPLE.CFG has broken lines.",
                        "#105|Detail 1:|BROKEN one", "#105|Detail 2:|BROKEN two",
                        "#104|Critical Problem 2:|A device does not answer.",
                        "#103|Potential Problem 1:|Missing file. The file C:\\Samples\\NEEDED.TXT is missing.",
                        "#103|Potential Problem 2:|The cable <A> & its plug are loose."});
  CHECK(list.GetSelectedProblemIndex() == 0);

  const int oneLine = holder.List().Send(LB_GETITEMHEIGHT, kStubborn);
  list.RemoveAllItems();
  list.PopulateProblemList(kLevelTip);
  CHECK(Captions() == Rows{"#103|Issue 1:"});
  CHECK(holder.List().Send(LB_GETITEMHEIGHT, 0) > oneLine);
}

TEST_CASE("another edition does not call its problems critical") {
  REQUIRE(WriteSetting("Setup", "Product", "Other"));
  Listed listed;
  WriteSetting("Setup", "Product", "Mendwell");
  listed.list.PopulateProblemList(kLevelCritical);
  CHECK(listed.Captions().at(kStubborn) == "#104|Problem 2:");
}

TEST_CASE_FIXTURE(Listed, "a detail is fixed or ignored on its own, and what is fixed does not remain") {
  list.PopulateProblemList(kLevelCritical);
  list.SelectProblem(kFirstLine);
  CHECK(list.FixSelectedProblem(&reboot));
  CHECK_FALSE(reboot);
  CHECK(list.IsSelectedProblemFixed());
  CHECK(ReadTestFile(kSampleConfig) == "first\r\nMENDED one\r\nmiddle\r\nBROKEN two\r\nlast\r\n");

  list.SelectProblem(kStubborn);
  CHECK_FALSE(list.FixSelectedProblem(&reboot));
  CHECK(list.IgnoreSelectedProblem());
  CHECK(list.IsSelectedProblemIgnored());
  CHECK(Captions() == Rows{"#104|Critical Problem 1:", "#101|Detail 1:", "#105|Detail 2:", "#102|Critical Problem 2:"});

  CHECK(list.FixProblem({&samples.Find(SAMPLE_MISSING_FILE)}, &reboot));
  CHECK(reboot);
  const ProblemStruct fixedLine = RowAt(kFirstLine);
  const ProblemStruct openLine = RowAt(kSecondLine);
  CHECK(list.PopulateWithRemaining());
  CHECK(Captions() == Rows{"#104|Critical Problem 1:", "#105|Detail 1:", "#102|Critical Problem 2:",
                           "#103|Potential Problem 1:", "#103|Issue 1:"});

  list.SelectProblem(3);
  CHECK_FALSE(list.SelectProblem(fixedLine));
  CHECK(list.GetSelectedProblemIndex() == 3);
  CHECK(list.SelectProblem(openLine));
  CHECK(list.IgnoreSelectedProblem());
  CHECK(openLine.detail->IsIgnored() == 1);
  CHECK(openLine.problem->IsIgnored() == 0);
}

TEST_CASE_FIXTURE(Listed, "fixing all goes through every row, and heeds a cancel although no fix pumps messages") {
  samples.PlantMissingFiles(2);
  list.PopulateProblemList(kLevelPotential);
  list.RemoveItem(2);
  const UINT_PTR pendingCancel = SetTimer(nullptr, 0, 1, Cancel);
  CHECK_FALSE(list.FixAllProblems());
  KillTimer(nullptr, pendingCancel);
  CHECK(mw::PathExists("C:\\Samples\\FILE0001.TXT"));
  CHECK_FALSE(mw::PathExists("C:\\Samples\\FILE0002.TXT"));

  CHECK(list.FixAllProblems());
  CHECK(mw::PathExists("C:\\Samples\\FILE0002.TXT"));
}

TEST_CASE("a description is cut to its buffer") {
  SampleProblems samples({SAMPLE_BROKEN_LINES});
  WriteTestFile(kSampleConfig, "BROKEN " + std::string(2 * kProblemTextSize, 'x'));
  samples.CheckUp();
  std::string buffer(kProblemTextSize + 1, '?');
  MwProblemDetail* detail = ListFrom<MwProblemDetail>(samples.Find(SAMPLE_BROKEN_LINES), &MwProblem::GetDetails).at(0);
  CHECK(GetDetailDescription(detail, buffer.data()));
  CHECK(buffer.substr(kProblemTextSize - 2) == std::string{'x', '\0', '?'});
  CHECK_FALSE(GetProblemTitleAndDescription(nullptr, buffer.data()));
}
