// The list of ignored problems, alone and on its page in the host's window.
#include "pages/mwlmalb/mwlmalb.h"

#include "pages/testing/host_driver.h"
#include "standins/mwprbmgr/samples/sample_problems.h"
#include "support/released.h"
#include "testkit/drawn_rows.h"
#include "testkit/list_holder.h"

using namespace mw::test;

namespace {

class TwoIgnored {
 public:
  TwoIgnored() {
    for (const int id : {SAMPLE_ADVICE_ONLY, SAMPLE_JUNK_FILE}) REQUIRE(samples.Find(id).Ignore(1) == 1);
  }

  std::vector<int> CheckUp() {
    samples.CheckUp();
    return samples.FoundIds();
  }

  SampleProblems samples{{SAMPLE_ADVICE_ONLY, SAMPLE_JUNK_FILE}};
};

}  // namespace

TEST_CASE_FIXTURE(TwoIgnored, "a row has the dates and the description, and grows with a long one") {
  const ListHolder holder;
  mw::Released<MwLmaListBox> list(CreateMwLmaListBox());
  CHECK(list->Populate() + list->RemoveSelected() == 0);
  REQUIRE((list->Create(holder.Placeholder(), nullptr) && list->Populate()));
  const std::string date = TextFrom(*samples.IgnoreEntries().at(0), &MwIgnoreEntry::GetDisabledDate);
  CHECK(DrawnRows(holder.List()).at(0) == date + " Never|The cable <A> & its plug are loose.");
  CHECK(holder.List().Send(LB_GETITEMHEIGHT, 1) > holder.List().Send(LB_GETITEMHEIGHT, 0));

  for (int i = 0; i < 2; ++i) CHECK((list->RemoveSelected() && list->ResetContent() && list->Populate()));
  CHECK(DrawnRows(holder.List()) == std::vector<std::string>{"No entries available."});
  CHECK(list->RemoveSelected() == 0);
  list.reset();
  CHECK(holder.IsAsAtFirst(kLmaListProperty));
}

TEST_CASE_FIXTURE(TwoIgnored, "a problem that is reactivated on the page is found again") {
  CHECK(CheckUp().empty());
  HostDriver host;
  host.Follow("Review ignored problems", "Ignored problems");
  host.Screenshot("ignored-page");
  const Window list = host.List("IgnoredProblems");
  list.SelectLine(1);
  host.Press("Reactivate");
  CHECK(WaitUntil([&] { return list.Send(LB_GETCOUNT) == 1; }));
  CHECK(CheckUp() == std::vector<int>{SAMPLE_JUNK_FILE});

  host.Press("Reactivate");
  CHECK(WaitUntil([&] { return !host.Placeholder("rem2Btn").IsEnabled(); }));
  CHECK(CheckUp().size() == 2);
  host.Close();
}
