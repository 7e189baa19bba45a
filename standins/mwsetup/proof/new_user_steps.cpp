// The windows that a new user meets on the way through the suite, one step a test case. new_user_proof.py runs the
// steps in turn, with the suite set up where MENDWELL_SUITE_FOLDER says, and compares the machine between them.
#include "pages/testing/host_driver.h"
#include "problems/planting/planted_problems.h"
#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"

using namespace mw::test;

namespace {

constexpr char kSetup[] = R"(C:\Downloads\Sample Setup\SETUP.EXE)";

std::string Folder() { return std::string(mw::FolderOf(SuitePath("mwsetup.exe"))); }

Outcome RunSuite(const char* program, const std::string& arguments = "") {
  return Run(mw::QuoteIfNeeded(SuitePath(program)) + (arguments.empty() ? "" : " " + arguments));
}

}  // namespace

TEST_CASE("setting up tells the user where the suite is ready") {
  ExpectBoxes boxes({IDOK});
  CHECK(RunSuite("mwsetup.exe").code == 0);
  CHECK(boxes.Next().text == "Mendwell is ready to use from " + Folder() + ".");
}

TEST_CASE("an installer started under the install monitor is recorded once the user agrees") {
  ExpectBoxes boxes({IDYES});
  const Outcome watched = RunSuite("InstWatch.exe", std::string("/launch=\"") + kSetup + "\" /monitorchildren");
  CHECK(watched.code == 0);
  CHECK(boxes.Next().text ==
        std::string("Do you want to record the changes that this program makes, so that you can undo them later?\n\n") +
            kSetup);
  CHECK_MESSAGE(watched.output.starts_with("The changes are recorded in " + SuitePath("Undo\\VSRV")), watched.output);
}

TEST_CASE("a check-up through the launcher finds the planted problems, and fixes them all") {
  const planted::FileChange changes[] = {planted::ConflictingDriver(), planted::BrokenConfigSys(),
                                         planted::MissingPrinterDriver()};
  ExpectBoxes boxes;
  HostDriver host;
  host.Follow("Check this computer", "Summary");
  host.WaitForText("1 Critical Problems Found");
  host.WaitForText("2 Potential Problems Found");
  host.Screenshot("new_user_summary");
  host.Press("Fix all");
  CHECK(boxes.Next().text.starts_with("All the problems on your system were fixed"));
  REQUIRE(WaitUntil([&] { return host.Frame().IsEnabled(); }));
  host.WaitForPage("Problems");
  for (const planted::FileChange& change : changes) {
    CHECK_MESSAGE(mw::ReadWholeFile(change.path) == change.fixed, change.path);
  }
  host.Close();
}

TEST_CASE("removing asks first, and then tells that the files and the undo archives stay") {
  ExpectBoxes boxes({IDYES, IDOK});
  CHECK(RunSuite("mwsetup.exe", "/remove").code == 0);
  CHECK(boxes.Next().text == "Remove Mendwell and its settings from Windows?\n\nYour undo archives are kept.");
  CHECK(boxes.Next().text ==
        "Mendwell has been removed from Windows. Its files and your undo archives are still in " + Folder() + ".");
}
