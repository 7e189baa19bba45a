#include "common/mwutilex/mwutilex.h"

#include "testkit/testkit.h"

using namespace mw::test;

TEST_CASE("the exports have their ordinals") {
  CheckOrdinals("mwutilex.dll", 1, {"mwAlphaToDword", "mwDwordToAlpha", "mwGetCRC", "mwGetCRCEx", "mwFileExists"});
}

TEST_CASE("numbers are unsigned and wrap at 32 bits") {
  CHECK(mwAlphaToDword("  42abc") == 42);
  CHECK(mwAlphaToDword("-1") == 0);
  CHECK(mwAlphaToDword("4294967297") == 1);
  char text[kDwordTextSize];
  mwDwordToAlpha(0xFFFFFFFF, text);
  CHECK(std::string(text) == "4294967295");
}

TEST_CASE("the checksum counts the start once, the middle twice and the end not at all") {
  const ScratchFolder folder;
  const auto sumWithOneAt = [&](size_t offset, size_t size) {
    std::string content(size, '\0');
    content[offset] = 1;
    return mwGetCRC(folder.Write("file", content).c_str());
  };
  constexpr DWORD kAllZero = 0x017FFE80;
  CHECK(mwGetCRC(folder.Write("empty", "").c_str()) == kAllZero);
  CHECK(sumWithOneAt(0, 4096) == kAllZero - 1);
  CHECK(sumWithOneAt(2048, 4096) == kAllZero - 2);
  CHECK(sumWithOneAt(4092, 4096) == kAllZero);
  CHECK(sumWithOneAt(4, 6) == kAllZero - 3 - 2 * 0x100);  // a short second sample overlays the first
}

TEST_CASE("size and date come with the checksum, and are zero for a missing file") {
  const ScratchFolder folder;
  DWORD size = 0;
  WORD date = 0, time = 0;
  CHECK(mwGetCRCEx(folder.Write("a.txt", "12345").c_str(), &size, &date, &time) != 0);
  CHECK(size == 5);
  CHECK(date != 0);
  CHECK(mwGetCRCEx((folder / "missing").c_str(), &size, &date, &time) == 0);
  CHECK((size | date | time) == 0);
  CHECK(mwFileExists((folder / "*.txt").c_str()));
  CHECK_FALSE(mwFileExists((folder / "*.doc").c_str()));
}
