// The two list boxes over a real log.
#include "pages/mwundolb/mwundolb.h"

#include "standins/mwprbmgr/samples/sample_problems.h"
#include "support/file.h"
#include "support/released.h"
#include "testkit/drawn_rows.h"
#include "testkit/list_holder.h"

using namespace mw::test;

namespace {

using Rows = std::vector<std::string>;
using Notices = std::vector<ListHolder::Notice>;

std::string RowOf(MwLogEntry* entry) {
  return "Problem originally fixed on " + TextFrom(*entry, &MwLogEntry::GetDate) + " at " +
         TextFrom(*entry, &MwLogEntry::GetTime) + ".|" + TextFrom(*entry, &MwLogEntry::GetText);
}

template <class Fix>
std::string OperationOf(Fix* fix) {
  return "Fix Operation:|" +
         TextFrom(*ListFrom<MwFixOperation>(*fix, &Fix::GetOperations).at(0), &MwFixOperation::GetText);
}

// A log of two entries: one with two details, and one without any.
class TwoFixes {
 public:
  TwoFixes() {
    MwProblem& lines = samples.Find(SAMPLE_BROKEN_LINES);
    for (MwProblemDetail* detail : ListFrom<MwProblemDetail>(lines, &MwProblem::GetDetails)) {
      REQUIRE(samples.Fix(lines, detail) == 1);
    }
    REQUIRE(samples.Fix(samples.Find(SAMPLE_MISSING_FILE)) == 1);
  }

  SampleProblems samples{{SAMPLE_BROKEN_LINES, SAMPLE_MISSING_FILE}};
  ListHolder holder;
};

enum Row { kLines, kFirstDetail, kFirstOperation, kSecondDetail, kSecondOperation, kFile };

}  // namespace

TEST_CASE_FIXTURE(TwoFixes, "the undo list shows what is in place, and undoes and redoes entries and details") {
  const mw::Released<MwUndoListBox> list(CreateMwUndoListBox());
  REQUIRE(list->Create(holder.Placeholder(), ListHolder::Callback));
  REQUIRE(list->Populate());
  const std::vector<MwLogEntry*> entries = samples.LogEntries();
  const auto details = ListFrom<MwLogDetail>(*entries.at(0), &MwLogEntry::GetDetails);
  CHECK(DrawnRows(holder.List()) == Rows{"#102|" + RowOf(entries[0]), "#104|Problem Detail:|BROKEN one",
                                         OperationOf(details.at(0)), "#104|Problem Detail:|BROKEN two",
                                         OperationOf(details.at(1)), "#102|" + RowOf(entries.at(1)),
                                         OperationOf(entries[1])});
  CHECK(holder.TakeNotices() == Notices{{holder.Page(), LBN_SELCHANGE}});

  holder.List().SelectLine(kFirstOperation);
  CHECK(holder.TakeNotices() == Notices{{holder.Placeholder(), LBN_SELCHANGE}});
  CHECK(list->CanUndoSelected() + list->UndoSelected() + list->RemoveSelected() == 0);

  holder.List().SelectLine(kSecondDetail);
  CHECK(list->RemoveSelected() == 0);
  CHECK(list->UndoSelected() == 1);
  CHECK(ReadTestFile(kSampleConfig).find("BROKEN two") != std::string::npos);
  CHECK(DrawnRows(holder.List())[kSecondDetail].starts_with("#105|"));
  CHECK(list->RedoSelected() == 1);
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);

  holder.List().SelectLine(kFile);
  CHECK(list->CanRedoSelected() == 0);
  CHECK(list->UndoSelected() == 1);
  CHECK(!mw::PathExists(kSampleNeeded));
  CHECK(list->CanRedoSelected() == 1);
  CHECK(DrawnRows(holder.List())[kFile].starts_with("#103|"));
}

TEST_CASE_FIXTURE(TwoFixes, "the log's list has no undo pictures, and ends up with a notice that cannot be removed") {
  const mw::Released<MwProblemLogListBox> list(CreateMwProblemLogListBox());
  REQUIRE(list->Create(holder.Placeholder(), nullptr));
  REQUIRE(list->Populate());
  CHECK(DrawnRows(holder.List())[kLines].starts_with("#101|"));
  CHECK(DrawnRows(holder.List())[kFirstDetail] == "Problem Detail:|BROKEN one");
  for (int i = 0; i < 2; ++i) CHECK((list->RemoveSelected() && list->ResetContent() && list->Populate()));
  CHECK(samples.LogEntries().empty());
  CHECK(DrawnRows(holder.List()) == Rows{"No entries available."});
  CHECK(list->IsEntrySelected() + list->RemoveSelected() == 0);
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
}

TEST_CASE("a list is created once, and its release restores the data window") {
  const ListHolder holder;
  mw::Released<MwUndoListBox> list(CreateMwUndoListBox());
  CHECK(list->Populate() + list->ResetContent() + list->UndoSelected() + list->Create(nullptr, nullptr) == 0);
  REQUIRE(list->Create(holder.Placeholder(), ListHolder::Callback));
  CHECK(list->Create(holder.Placeholder(), nullptr) == 0);
  CHECK(list->Populate() == 1);
  CHECK(holder.TakeNotices().size() == 1);
  CHECK(GetPropA(holder.Placeholder(), kUndoListProperty) == list.get());
  list.reset();
  CHECK(holder.IsAsAtFirst(kUndoListProperty));
}
