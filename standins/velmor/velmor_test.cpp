// Bringing a file database up to date, and looking programs up in it.
#include "interfaces/velmor.h"

#include "support/file.h"
#include "support/path.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;
using Paths = std::vector<std::string>;

namespace {

std::optional<DWORD> result;
Paths reported;

DWORD WINAPI OnNotice(WORD notice, ULONG_PTR item, DWORD /*total*/) {
  if (notice == velmor::kFinished) result = item;
  if (notice == velmor::kLinkedFile) reported.emplace_back(reinterpret_cast<velmor::FileEntry*>(item)->folder);
  if (notice != velmor::kMayScanDrive) return velmor::kGoOn;
  return *reinterpret_cast<const char*>(item) == 'D' ? velmor::kScanDrive : velmor::kSkipDrive;
}

DWORD WaitForScan() {
  REQUIRE(WaitUntil([] { return result.has_value(); }));
  return *std::exchange(result, std::nullopt);
}

Paths FoldersThatUse(const char* file) {
  reported.clear();
  VELMOR_GetLinkedFiles("D:\\files.dtb", file, OnNotice);
  CHECK(WaitForScan() == 0);
  return reported;
}

}  // namespace

TEST_CASE("an update sees new programs, and a program uses the copy of a library that the loader would pick") {
  const SmallDrive drive('D', 2048);
  const std::string program = ReadTestFile(FixturePath("library_user.exe"));
  const char* systemCopy = "C:\\windows\\system32\\SHARED_LIBRARY.DLL";
  WriteTestFile(systemCopy, "library");
  WriteTestFile("D:\\Own\\shared_library.dll", "library");
  WriteTestFile("D:\\Own\\user.exe", program);

  velmor::Database* database = nullptr;
  REQUIRE(VELMOR_CreateFileDataBase(&database) == 0);
  CHECK(VELMOR_LoadFileDataBase(database, "D:\\Own\\user.exe") != 0);
  VELMOR_GenerateFileDataBase(database, OnNotice, "D:\\files.dtb", nullptr, velmor::kModePrograms);
  REQUIRE(WaitForScan() == 0);
  CHECK(FoldersThatUse("D:\\Own\\shared_library.dll") == Paths{"D:\\Own"});
  // Setups name a file by its 8.3 name or with slashes as often as not.
  for (const std::string& name : {ShortPath("D:\\Own\\shared_library.dll"), std::string("D:/Own/Shared_Library.DLL"),
                                  std::string("D:\\OWN\\SHARED_LIBRARY.DLL ")}) {
    CAPTURE(name);
    CHECK(FoldersThatUse(name.c_str()) == Paths{"D:\\Own"});
  }
  CHECK(FoldersThatUse(systemCopy) == Paths{});

  WriteTestFile("D:\\Later\\user.exe", program);
  REQUIRE(VELMOR_LoadFileDataBase(database, "D:\\files.dtb") == 0);
  VELMOR_UpdateFileDataBase(database, OnNotice, nullptr, velmor::kModePrograms);
  REQUIRE(WaitForScan() == 0);
  CHECK(FoldersThatUse(systemCopy) == Paths{"D:\\Later"});
  CHECK(FoldersThatUse("D:\\Own\\shared_library.dll") == Paths{"D:\\Own"});

  DWORD index = 0;
  velmor::FileEntry entry{};
  CHECK(VELMOR_FindFileEntryName(database, "USER.EXE", &index) == 0);
  CHECK(VELMOR_GetNextOccurance(database, &index) == 0);
  CHECK(VELMOR_GetFileEntryInfo(database, index, &entry) == 0);
  CHECK(std::string(entry.name) == "user.exe");
  CHECK(VELMOR_GetNextOccurance(database, &index) == ERROR_NO_MORE_ITEMS);
  VELMOR_CloseFileDataBase(database);
}
