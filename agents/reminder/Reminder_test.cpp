#include "agents/kit/agent_event.h"
#include "support/path.h"
#include "support/registry.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

TEST_CASE("the switches act in order, and only a yes reaches the update launcher") {
  const std::string event = JoinPath(kAgentSettingsKey, R"(Mendwell\Events\RemindTP)");
  ExpectBoxes boxes({IDNO, IDYES, IDOK});
  CHECK(Run("Reminder.exe /register_tp /REMIND_UPDATE").code == 1);
  CHECK(ReadRegString(HKEY_LOCAL_MACHINE, event, "ExecuteCmd") == "Reminder.exe /REMIND_UPDATE");
  CHECK(boxes.Next().text.ends_with("Would you like to update now?"));

  Run("Reminder.exe /REMIND_UPDATE /UNREGISTER_TP");
  CHECK(boxes.Next().text.ends_with("Would you like to update now?"));
  CHECK(boxes.Next().text.starts_with("No update source is set"));
  CHECK_FALSE(RegKey::Open(HKEY_LOCAL_MACHINE, event));
}

TEST_CASE("the question waits on top for the answer, and no ends the reminder") {
  ExpectBoxes boxes({kLeaveOpen});
  const RunningProgram reminder("Reminder.exe /REMIND_UPDATE");
  const Window question = WaitForWindow("Tuneport");
  question.Screenshot("reminder");
  question.Press(IDNO);
  CHECK(reminder.Finish().code == 1);
  CHECK(boxes.Next().text == "Updating will keep Mendwell running in top shape.  Would you like to update now?");
}
