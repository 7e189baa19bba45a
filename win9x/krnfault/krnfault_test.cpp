#include "interfaces/fault_drivers.h"
#include "testkit/testkit.h"

using namespace mw::test;

TEST_CASE("the button raises the fault that the switch names") {
  const std::tuple<std::string, std::string, DWORD> cases[] = {
      {"/21", "Divide Error", EXCEPTION_INT_DIVIDE_BY_ZERO},
      {"/25", "Page Fault", EXCEPTION_ACCESS_VIOLATION},
  };
  for (const auto& [arguments, title, exception] : cases) {
    const RunningProgram program("krnfault.exe " + arguments);
    const Window dialog = WaitForWindow(title);
    dialog.Screenshot("krnfault");
    dialog.Press(IDC_RAISE);
    CHECK(static_cast<DWORD>(program.Finish().code) == exception);
  }
}

TEST_CASE("with an unknown switch the button does nothing, and Cancel ends the program") {
  const RunningProgram program("krnfault.exe /22");
  const Window dialog = WaitForWindowOfClass("#32770");
  REQUIRE(WaitUntil([&] { return dialog.IsVisible(); }));
  CHECK(dialog.Text().empty());
  dialog.Send(WM_COMMAND, IDC_RAISE);
  dialog.Press(IDCANCEL);
  CHECK(program.Finish().code == 0);
}
