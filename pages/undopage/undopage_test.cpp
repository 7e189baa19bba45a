// Undo, redo and remove in the host's window, on fixes that another process has made.
#include "pages/testing/host_driver.h"
#include "standins/mwprbmgr/samples/sample_problems.h"
#include "support/file.h"

using namespace mw::test;

TEST_CASE("fixes are undone and redone on disk, a refusal is reported, and entries are removed") {
  constexpr int kOperationRow = 1;
  constexpr int kFileRow = 3;
  const SampleProblems samples({SAMPLE_BROKEN_LINES, SAMPLE_MISSING_FILE});
  for (const int id : {SAMPLE_BROKEN_LINES, SAMPLE_MISSING_FILE}) REQUIRE(samples.Fix(samples.Find(id)) == 1);

  ExpectBoxes boxes;
  HostDriver host;
  host.Follow("Undo a fix", "Undo");
  const Window list = host.List("Undo");
  const Window undo = host.Placeholder("undobtn");
  const Window redo = host.Placeholder("redobtn");
  const Window remove = host.Placeholder("rem2Btn");
  const auto press = [&](const Window& button) {
    button.Click();
    const Box box = boxes.Next();
    CHECK(box.title == "Mendwell");
    CHECK(WaitUntil([&] { return remove.IsEnabled(); }));
    return box.text;
  };
  CHECK(!redo.IsVisible());

  CHECK(press(undo).starts_with("The undo operation was completed."));
  CHECK(ReadTestFile(kSampleConfig) == kBrokenConfig);
  CHECK(!undo.IsVisible());
  host.Screenshot("undo-page");
  CHECK(press(redo) == "The redo operation was completed. ");
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);

  WriteTestFile(kSampleConfig, "rewritten by the user");
  CHECK(press(undo).starts_with("The undo operation has failed."));
  CHECK(ReadTestFile(kSampleConfig) == "rewritten by the user");

  list.SelectLine(kOperationRow);
  CHECK(undo.IsEnabled() + redo.IsEnabled() + remove.IsEnabled() == 0);
  list.SelectLine(kFileRow);
  CHECK(press(undo).starts_with("The undo operation was completed."));
  CHECK(!mw::PathExists(kSampleNeeded));

  remove.Click();
  CHECK(WaitUntil([&] { return list.Send(LB_GETCOUNT) == kFileRow; }));
  REQUIRE(samples.LogEntries().size() == 1);

  // The page still lists the entry that is taken from under it.
  REQUIRE(samples.Log().RemoveEntry(samples.LogEntries().front()) == 1);
  CHECK(press(remove) == "The remove operation failed.");
  CHECK(list.Send(LB_GETCOUNT) == kFileRow);

  host.Open("undo.htm");
  CHECK(host.List("Undo").Send(LB_GETCOUNT) == 1);
  for (const char* name : {"undobtn", "redobtn", "rem2Btn"}) CHECK(!host.Placeholder(name).IsEnabled());
  host.Close();
}
