#include "diagnostics/mwscan32/mwscan32.h"

#include <shlobj.h>

#include <algorithm>

#include "interfaces/mservice.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "testkit/shortcuts.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

using Lines = std::vector<std::string>;

constexpr DWORD kBoth = kScanCallsBack | kScanWritesFile;

int WINAPI Collect(const ScanHit* hit, void* paths) {
  static_cast<Lines*>(paths)->push_back(hit->path);
  return 0;
}

int WINAPI CollectAndCancel(const ScanHit* hit, void* paths) {
  RequestCancel();
  return Collect(hit, paths);
}

// Through the system, so from the disk.
Lines Written(const char* section, const char* file = "mwscan32.ini") {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, SuitePath(file).c_str());
  Lines lines;
  for (std::string line; !(line = ReadIniString(SuitePath(file), section, std::to_string(lines.size() + 1))).empty();) {
    lines.push_back(line);
  }
  return lines;
}

std::string SpecialFolder(int id) {
  char path[MAX_PATH];
  REQUIRE(SHGetSpecialFolderPathA(nullptr, path, id, TRUE));
  return FoldCase(path);
}

}  // namespace

TEST_CASE("the desktop and the Start Menu give shortcuts to programs, and the drives all shortcuts") {
  const std::string desktop = SpecialFolder(CSIDL_DESKTOPDIRECTORY), menu = SpecialFolder(CSIDL_STARTMENU);
  MakeShortcut(desktop + "\\Game.lnk", R"(C:\Work\game.exe)");
  MakeShortcut(desktop + "\\Letter.lnk", R"(C:\Work\letter.txt)");
  MakeShortcut(menu + "\\Tools\\Editor.lnk", R"(C:\Work\EDIT.EXE)");
  WriteTestFile(R"(C:\Work\broken.lnk)", "no shortcut");
  const Lines programs = {"1 " + desktop + R"(\GAME.LNK C:\Work\game.exe GAME)",
                          "1 " + menu + R"(\TOOLS\EDITOR.LNK C:\Work\EDIT.EXE EDITOR)"};

  CHECK(scanShortCut(nullptr, TRUE, nullptr, nullptr, kBoth, 0) == ScanResult::Done);
  const Lines all = Written("SHORTCUTS");
  REQUIRE(all.size() == 6);
  CHECK(Lines(all.begin(), all.begin() + 2) == programs);
  CHECK(std::ranges::count(all, R"(0 C:\WORK\BROKEN.LNK * BROKEN)") == 1);

  CHECK(scanApplication(nullptr, nullptr, nullptr, kScanWritesFile, 0) == ScanResult::Done);
  CHECK(Written("SHORTCUTS") == programs);
}

TEST_CASE("files are found by their whole extension, and a scan without hits leaves no old lines") {
  for (const char* name : {"a.q", "deep\\er\\b.qqqq", "c.qqq", "dq"}) WriteTestFile(JoinPath("C:\\Work", name), "");
  Lines paths;
  CHECK(scanFile(".q||.qqqq", "own.ini", Collect, &paths, kBoth, 0) == ScanResult::Done);
  CHECK(paths == Lines{R"(C:\WORK\DEEP\ER\B.QQQQ)", R"(C:\WORK\A.Q)"});
  CHECK(Written("Q", "own.ini") == Lines{R"(0 C:\WORK\A.Q * *)"});

  RemoveFile("C:\\Work\\a.q");
  scanFile(".q", "own.ini", nullptr, nullptr, kScanWritesFile, 0);
  CHECK(Written("Q", "own.ini").empty());
  CHECK(Written("QQQQ", "own.ini").size() == 1);
}

TEST_CASE("drivers are found, hidden ones too, but not in hidden folders") {
  WriteTestFile("C:\\Work\\shy.vxd", "");
  WriteTestFile("C:\\Work\\hidden\\unseen.drv", "");
  for (const char* path : {"C:\\Work\\shy.vxd", "C:\\Work\\hidden"}) SetFileAttributesA(path, FILE_ATTRIBUTE_HIDDEN);
  Lines paths;
  CHECK(scanDriver("unwritten.ini", Collect, &paths, kScanCallsBack, 0) == ScanResult::Done);
  CHECK(std::ranges::count(paths, R"(C:\WINDOWS\SYSTEM32\WINSPOOL.DRV)") == 1);
  std::erase_if(paths, [](const std::string& path) { return !IsWithin(path, "C:\\Work"); });
  CHECK(paths == Lines{R"(C:\WORK\SHY.VXD)"});
  CHECK_FALSE(mw::PathExists(SuitePath("unwritten.ini")));
}

TEST_CASE("a cancel ends the scan and keeps the lines so far") {
  Lines paths;
  CHECK(scanFile(".dll", nullptr, CollectAndCancel, &paths, kBoth, 0) == ScanResult::Done);
  CHECK(scanFile(".dll", nullptr, Collect, &paths, kBoth, 0) == ScanResult::Done);
  CHECK(paths.size() == 1);
  CHECK(Written("DLL").size() == 1);

  ResetCancel();
  scanFile(".*", nullptr, CollectAndCancel, &paths, kBoth, 0);
  CHECK(paths.size() == 2);
  CHECK(Written("*").empty());
  ResetCancel();
}

TEST_CASE("a scan whose file cannot be written does not pass for done") {
  ExpectBoxes boxes;
  const FailingWrite failing(1);
  CHECK(scanApplication("full.ini", nullptr, nullptr, kScanWritesFile, 0) == ScanResult::NotWritten);
  CHECK(boxes.Next().text.starts_with("Unable to write to"));
}
