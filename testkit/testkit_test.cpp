// The promises on which all other tests rest.
#include "testkit/testkit.h"

#include "support/file.h"
#include "support/path.h"

using namespace mw;
using namespace mw::test;

TEST_CASE("a test cannot reach the files of the real machine") {
  CHECK(GetLogicalDrives() == 1 << ('C' - 'A'));
  CHECK(OnHost(R"(find "$DRIVE_C" -type l)").output.empty());
}

TEST_CASE("an expected message box is read and answered") {
  ExpectBoxes boxes({IDNO, kLeaveOpen});
  CHECK(MessageBoxA(nullptr, "Is it so?", "First", MB_YESNO) == IDNO);
  CHECK(boxes.Next().text == "Is it so?");

  Async call([] { return MessageBoxA(nullptr, "Once more?", "Second", MB_RETRYCANCEL | MB_ICONQUESTION); });
  CHECK(boxes.Next().title == "Second");
  const Window box = WaitForWindow("Second");
  box.Screenshot("message_box");
  box.Press("Retry");
  CHECK(call.Result() == IDRETRY);
}

TEST_CASE("shows a box that nobody expects" * doctest::skip()) { MessageBoxA(nullptr, "Surprise", "Box", MB_YESNO); }

TEST_CASE("an unexpected message box fails its test instead of hanging it") {
  ExpectBoxes leftToTheChild({kLeaveOpen});
  const Outcome outcome = Run(ModulePath(nullptr) + " --no-skip \"--test-case=shows a box*\"");
  CHECK(outcome.code == 1);
  CHECK(outcome.output.find("[Box] Surprise") != std::string::npos);
}

TEST_CASE("crashes" * doctest::skip()) { *static_cast<volatile int*>(nullptr) = 1; }

TEST_CASE("a crash fails its test") { CHECK(Run(ModulePath(nullptr) + " --no-skip --test-case=crashes").code != 0); }
