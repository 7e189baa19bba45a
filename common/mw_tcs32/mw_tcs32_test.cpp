#include "common/mw_tcs32/mw_tcs32.h"

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

namespace {

std::optional<std::string> Take(char* copy) {
  const Malloced<char> owner(copy);
  return copy ? std::optional<std::string>(copy) : std::nullopt;
}

std::string Scrambled(std::string text) {
  mw_tcsSimpleEncrypt(text.data());
  return text;
}

}  // namespace

TEST_CASE("the exports have their ordinals") {
  CheckOrdinals("mw_tcs32.dll", 1,
                {nullptr,
                 "mw_tcsFree",
                 "mw_tcsAppName",
                 "mw_tcsLoadString",
                 "mw_tcsFailedMalloc",
                 "mw_tcsFailToWriteFile",
                 "mw_tcsZeroThenInc",
                 "mw_tcsStrLenInBytes",
                 "mw_tcsGetLenAndLastChar",
                 "mw_tcsStrDup",
                 "mw_tcsStrStrI",
                 "mw_tcsTrimBlanks",
                 "mw_tcsGetALine",
                 "mw_tcsGetIniStr",
                 "mw_tcsSimpleEncrypt",
                 "mw_tcsSimpleDecrypt",
                 "mw_tcsSimpleEncrypt98",
                 "mw_tcsSimpleDecrypt98",
                 "mw_tcsProductName",
                 "mw_tcsMessageTitle",
                 "mw_tcsQuestionTitle",
                 "mw_tcsStopTitle",
                 "mw_tcsInternalErrorTitle",
                 "mw_tcsDb0FileName",
                 "mw_tcsIniFileName",
                 "mw_tcsModuleDirectory",
                 "mw_tcsWindowsDirectory",
                 "mw_tcsSystemDirectory",
                 "mw_tcsReadMendwellProfileInt",
                 "mw_tcsReadMendwellProfileString",
                 "mw_tcsGetMessageString",
                 "mw_tcsFreeLibrary",
                 "mw_tcsGetProcAddr",
                 "mw_tcsLoadProcAddr",
                 "mw_tcsIsDirectory",
                 "mw_tcsCreateDirectory",
                 "mw_tcsFileExists",
                 "mw_tcsGetRootDir",
                 "mw_tcsGetApplIcon"});
}

TEST_CASE("the application is the word after the first /a, and the registry overrides titles") {
  const ScratchKey firm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Dynalith Inc");
  WriteRegString(firm.Root(), firm / "Halostage\\Applications\\shell", "DisplayName", "Suite");
  WriteRegString(firm.Root(), firm / "Mendwell\\CurrentVersion\\Strings", "stoptitle", "Halt");
  WriteRegDword(firm.Root(), firm / "Mendwell\\CurrentVersion\\Strings", "MessageTitle", 65);

  const std::pair<std::string, std::string> cases[] = {
      {"/A  Shell", "shell.db0|Suite|Suite"},
      {"/n /ashell x", "shell.db0|Suite|Suite"},
      {"/auto", "uto.db0||"},
      {"/a", ".db0||"},
  };
  for (const auto& [arguments, expected] : cases) {
    CHECK(Run("print_application.exe " + arguments).output == "C:\\Mendwell\\" + expected + "|Message|Halt");
  }
  CHECK(mw_tcsWindowsDirectory() == WindowsFolder() + "\\");
  CHECK(mw_tcsGetApplIcon() != nullptr);
}

TEST_CASE("a setting that is missing or empty comes from the defaults profile") {
  WriteTestFile(JoinPath(WindowsFolder(), "MENDWELL.INI"), "[s]\r\nboth=1\r\nempty=\r\n");
  WriteTestFile(mw_tcsDb0FileName(), "[s]\r\nboth=2\r\nempty=3\r\ntext=default\r\n");
  CHECK(mw_tcsReadMendwellProfileInt("s", "both", 9) == 1);
  CHECK(mw_tcsReadMendwellProfileInt("s", "empty", 9) == 3);
  CHECK(mw_tcsReadMendwellProfileInt("s", "neither", 9) == 9);
  char text[5];
  CHECK(mw_tcsReadMendwellProfileString("s", "text", "", text, sizeof text) == 4);
  CHECK(FieldText(text) == "defa");
}

TEST_CASE("values and lines of any length are read whole") {
  const ScratchFolder folder;
  const std::string value(2000, 'v');
  const std::string path = folder.Write("a.ini", "[s]\r\n\r\nlong=\t" + value + "\r\nlast");
  CHECK(Take(mw_tcsGetIniStr("s", "long", path.c_str())) == value);
  CHECK_FALSE(Take(mw_tcsGetIniStr("s", "missing", path.c_str())));

  FILE* stream = std::fopen(path.c_str(), "r");
  std::vector<std::string> lines;
  while (const auto line = Take(mw_tcsGetALine(nullptr, stream))) lines.push_back(*line);
  std::fclose(stream);
  CHECK(lines == std::vector<std::string>{"[s]", "", "long= " + value, "last"});
}

TEST_CASE("the stock boxes say what went wrong, also for a very long path") {
  ExpectBoxes boxes;
  CHECK_FALSE(mw_tcsFailedMalloc(nullptr));
  CHECK(boxes.Next().text.starts_with("You may have run out of system memory"));
  CHECK_FALSE(mw_tcsFailToWriteFile(nullptr, "C:\\%s.txt"));
  CHECK(boxes.Next().text.starts_with("Unable to write to 'C:\\%s.txt'.\n\nThe file may be"));
  mw_tcsFailToWriteFile(nullptr, std::string(3000, 'p').c_str());
  CHECK(boxes.Next().text.size() == 519);
}

TEST_CASE("texts are trimmed, searched and measured in place") {
  char text[] = " \tSome \xC4pfel \r\n";
  mw_tcsTrimBlanks(text);
  CHECK(TextOf(text) == "Some \xC4pfel");
  CHECK(mw_tcsStrStrI(text, "\xE4PF") == text + 5);
  CHECK_FALSE(mw_tcsStrStrI(text, "pear"));
  int bytes = 0;
  const char* last = nullptr;
  mw_tcsGetLenAndLastChar(text, &bytes, nullptr, &last);
  CHECK(bytes == 10);
  CHECK(last == text + 9);
}

TEST_CASE("scrambling can be undone, and keeps a text fit for an INI file") {
  std::string all;
  for (int c = ' '; c < 256; ++c) all += static_cast<char>(c);
  for (size_t length = 0; length <= all.size(); ++length) {
    const std::string plain = all.substr(0, length);
    std::string text = Scrambled(plain);
    for (size_t i = 0; i < length; ++i) {
      const auto kind = [](char c) {
        return c >= 'a' && c <= 'z' ? 'a' : c >= 'A' && c <= 'Z' ? 'A' : c >= '0' && c <= '9' ? '0' : c;
      };
      if (kind(text[i]) != kind(plain[i])) FAIL("\"", plain, "\" became \"", text, "\"");
    }
    mw_tcsSimpleDecrypt98(text.data());
    CHECK(text == plain);
  }
  CHECK(Scrambled("x") == "x");
  CHECK(Scrambled("driver.sys") == ToLower(Scrambled("DRIVER.SYS")));
  CHECK(Scrambled("Driver 42") == "Eambea 28");  // stored files rely on this
}

TEST_CASE("a DLL is loaded only from the library's own folder") {
  HMODULE module = nullptr;
  FARPROC address = nullptr;
  for (const std::string name : {"..\\Mendwell\\mw_tcs32.dll", "../Mendwell/mw_tcs32.dll", "./../Mendwell/mw_tcs32.dll",
                                 "\\mw_tcs32.dll", "/mw_tcs32.dll", "missing.dll"}) {
    CHECK_MESSAGE(!mw_tcsLoadProcAddr(nullptr, name.c_str(), nullptr, &module, nullptr), name);
  }
  CHECK_FALSE(mw_tcsLoadProcAddr(nullptr, "mw_tcs32.dll", "missing", &module, &address));
  REQUIRE(mw_tcsLoadProcAddr(nullptr, "mw_tcs32.dll", "mw_tcsFree", &module, &address));
  CHECK((address == mw_tcsGetProcAddr(nullptr, module, nullptr, "mw_tcsFree")));
  CHECK(mw_tcsFreeLibrary(module));
  CHECK(CurrentFolder() == "C:\\Work");
}

TEST_CASE("folders are created level by level, and roots are found") {
  const ScratchFolder folder;
  CHECK(mw_tcsCreateDirectory((folder / "a\\b\\c").c_str()));
  CHECK(mw_tcsIsDirectory((folder / "a\\b\\c").c_str()));
  CHECK_FALSE(mw_tcsCreateDirectory((folder.Write("file", "") + "\\below").c_str()));
  CHECK_FALSE(mw_tcsCreateDirectory("\\new"));

  char root[32] = "untouched";
  CHECK_FALSE(mw_tcsGetRootDir("\\\\server\\share", root, sizeof root));
  CHECK(FieldText(root) == "untouched");
  CHECK(mw_tcsGetRootDir("c:\\a\\b", root, sizeof root));
  CHECK(FieldText(root) == "c:\\");
}
