#include "common/dlfile32/dlfile32.h"

#include <algorithm>

#include "support/file.h"
#include "testkit/testkit.h"

using namespace mw::test;

TEST_CASE("the exports have their ordinals") {
  CheckOrdinals("dlfile32.dll", 1,
                {"DLFX_CopyAnsiToOem", "DLFX_CopyAnsiToUnicode", "DLFX_CopyUnicodeToAnsi", "DLFX_DeleteAnsiCopy",
                 "DLFX_DeleteOemCopy", "DLFX_DeleteUnicodeCopy", "DLFX_FindClose", "DLFX_FindFirstFile",
                 "DLFX_FindNextFile", "DLFX_getcurdir"});
}

TEST_CASE("an accented letter is converted in each direction") {
  char *oem = nullptr, *ansi = nullptr;
  wchar_t* wide = nullptr;
  REQUIRE(DLFX_CopyAnsiToOem(&oem, "K\xE4se") == DlfxResult::Success);
  REQUIRE(DLFX_CopyAnsiToUnicode(&wide, "K\xE4se") == DlfxResult::Success);
  REQUIRE(DLFX_CopyUnicodeToAnsi(&ansi, wide) == DlfxResult::Success);
  CHECK(std::string(oem) == "K\x84se");
  CHECK((std::wstring(wide) == L"K\u00E4se"));
  CHECK(std::string(ansi) == "K\xE4se");
  DLFX_DeleteOemCopy(oem);
  DLFX_DeleteUnicodeCopy(wide);
  DLFX_DeleteAnsiCopy(ansi);
}

TEST_CASE("a failed conversion says why and leaves no copy") {
  char unused;
  char* copy = &unused;
  const DlfxResult result = DLFX_CopyUnicodeToAnsi(&copy, L"\u4E2D");
  const DWORD error = GetLastError();
  CHECK(result == DlfxResult::NotConvertible);
  CHECK(error == ERROR_NO_UNICODE_TRANSLATION);
  CHECK_FALSE(copy);
  CHECK(DLFX_CopyAnsiToOem(&copy, nullptr) == DlfxResult::NoInput);
  CHECK(DLFX_CopyAnsiToOem(nullptr, "") == DlfxResult::NoOutput);
}

TEST_CASE("a search finds special entries only when the mask allows them") {
  const ScratchFolder folder;
  folder.Write("a_file", "");
  folder.Write("a_folder\\inner", "");
  SetFileAttributesA(folder.Write("a_hidden", "").c_str(), FILE_ATTRIBUTE_HIDDEN);
  OnHost("touch -d '1999-12-31 23:59:58' a_*", folder.Path());

  const auto find = [&](const char* pattern, DWORD mask) {
    std::vector<std::string> names;
    DlfxFindRecord record;
    const HANDLE search = DLFX_FindFirstFile((folder / pattern).c_str(), mask, &record);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      names.push_back(record.data.cFileName);
      CHECK(record.dosDate == (19 << 9 | 12 << 5 | 31));
      CHECK(record.dosTime == (23 << 11 | 59 << 5 | 29));
    } while (DLFX_FindNextFile(search, &record));
    CHECK(DLFX_FindClose(search));
    std::ranges::sort(names);
    return names;
  };
  CHECK(find("*", 0) == std::vector<std::string>{"a_file"});
  CHECK(find("a_*", FILE_ATTRIBUTE_DIRECTORY) == std::vector<std::string>{"a_file", "a_folder"});
  CHECK(find("a_h*", 0).empty());
  CHECK(find("a_h*", FILE_ATTRIBUTE_HIDDEN).size() == 1);
}

TEST_CASE("the current folder is told for a drive that exists") {
  char folder[kDlfxFolderSize];
  REQUIRE(DLFX_getcurdir(3, folder) == 0);
  CHECK(std::string(folder) == "C:\\Work");
  CHECK(DLFX_getcurdir(17, folder) == -1);
}
