#include "integration/mwadvins/mwadvins.h"

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

// The command line with which the fixture in `folder` was started.
std::string Started(const std::string& folder) {
  const std::string note = JoinPath(folder, "started.txt");
  REQUIRE(WaitUntil([&] { return IsFile(note); }));
  const std::string text = ReadTestFile(note);
  return text.substr(0, text.find('\n'));
}

}  // namespace

TEST_CASE("the mouse buttons are swapped and swapped back, under the exact name only") {
  const ScratchFolder folder;
  const std::string file = folder.Write("a.ini",
                                        "[swap]\nParam.1=SPI_SETMOUSEBUTTONSWAP\nParam.4=SPIF_UPDATEINIFILE\n"
                                        "[lower]\nParam.1=spi_setmousebuttonswap\n");
  WriteRegString(HKEY_CURRENT_USER, "Control Panel\\Mouse", "SwapMouseButtons", "0");
  CHECK_FALSE(ChangeSystemParametersInfo(0, file.c_str(), "lower"));
  CHECK_FALSE(ChangeSystemParametersInfo(0, nullptr, "swap"));
  CHECK(ChangeSystemParametersInfo(0, file.c_str(), "swap"));
  CHECK(GetSystemMetrics(SM_SWAPBUTTON));
  CHECK(ChangeSystemParametersInfo(0, file.c_str(), "swap"));
  CHECK_FALSE(GetSystemMetrics(SM_SWAPBUTTON));
}

TEST_CASE("programs are run from the Windows folder, the system folder or a command line") {
  const ScratchFolder folder;
  const std::string program = ReadTestFile(FixturePath("advised_program.exe"));
  for (const auto& place : {WindowsFolder(), SystemFolder(), folder.Path()})
    WriteTestFile(place + "\\a tool.exe", program);
  const std::string applet = '"' + folder / "a tool.exe\" mouse";
  const std::string file = folder.Write("a.ini", "[tool]\nParam.1=a tool.exe\n[applet]\nParam.1=" + applet);

  CHECK(RunFromWinDir(0, file.c_str(), "tool") == 0);
  CHECK(Started(WindowsFolder()) == R"("C:\windows\a tool.exe")");
  CHECK(RunFromWinSysDir(0, file.c_str(), "tool") == 0);
  CHECK(Started(SystemFolder()) == R"("C:\windows\system32\a tool.exe")");
  CHECK(RunControlPanelApplet(0, file.c_str(), "applet") == 0);
  CHECK(Started(folder.Path()) == applet);
}
