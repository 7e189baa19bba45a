#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

TEST_CASE("a text that is too long is cut and says so") {
  char buffer[4] = {'x', 'x', 'x', 'x'};
  CHECK(FieldText(buffer) == "xxxx");
  CHECK(CopyText(buffer, "abc"));
  CHECK_FALSE(CopyText(buffer, "abcd"));
  CHECK(FieldText(buffer) == "abc");
  for (const size_t length : {255, 256, 257, 70000}) {
    CHECK(Format("%s", std::string(length, 'x').c_str()).size() == length);
  }
}

TEST_CASE("paths come apart at their last component") {
  CHECK(FolderOf("C:\\a.b\\c") == "C:\\a.b");
  CHECK(FolderOf("C:\\a") == "C:\\");
  CHECK(FolderOf("a").empty());
  CHECK(ExtensionOf("C:\\a.b\\c").empty());
  CHECK(RootOf("\\\\server\\share\\a") == "\\\\server\\share\\");
  CHECK(IsWithin("C:\\\xC4pfel\\a", "c:\\\xE4pfel"));
  CHECK_FALSE(IsWithin("C:\\RunOnceEx", "C:\\RunOnce"));
  CHECK(SplitCommandLine(R"( a  /zip="b c\" "")") == std::vector<std::string>{"a", "/zip=b c\\", ""});
}

TEST_CASE("a name from outside cannot leave its folder") {
  for (const std::string name : {"..\\a", "a/../../b", "a\\...\\b", ".. \\a", "\\a", "C:a", "a\\NUL.txt", "com1", ""}) {
    CHECK_MESSAGE(!StaysInside(name), name);
  }
  for (const std::string name : {"a", "a/b..c", "..a", "console.txt", ".\\a"}) CHECK_MESSAGE(StaysInside(name), name);
}

TEST_CASE("a file is replaced whole or not at all, and nothing is left beside it") {
  const ScratchFolder folder;
  const std::string path = folder.Write("a.txt", "old");
  std::string expected = "old";

  SUBCASE("all goes well") {
    CHECK(SaveFile(path, "new"));
    expected = "new";
  }
  SUBCASE("a write fails") {
    const FailingWrite failing(1);
    CHECK_FALSE(SaveFile(path, "new"));
    CHECK(GetLastError() == ERROR_DISK_FULL);
  }
  SUBCASE("it is read-only") {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    CHECK_FALSE(File::Create(path));
    CHECK_FALSE(SaveFile(path, "new"));
  }
  SUBCASE("it is in use") {
    const File open = File::Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    CHECK_FALSE(SaveFile(path, "new"));
  }
  SUBCASE("the new file has gone") { CHECK_FALSE(SwapIn(folder / "missing", path)); }
  CHECK(folder.Read("a.txt") == expected);
  CHECK(ListFolder(folder.Path()).size() == 1);
}

TEST_CASE("a full disk leaves the earlier file whole") {
  const SmallDrive drive('S', 64);
  const std::string path = drive.Root() + "a.txt";
  REQUIRE(SaveFile(path, "old"));
  CHECK(DiskSpaceOf(path)->total == 64 * 1024);
  CHECK_FALSE(SaveFile(path, std::string(100000, 'x')));
  CHECK(ReadWholeFile(path) == "old");
}

TEST_CASE("registry values of any size come back as they were stored") {
  const ScratchKey scratch;
  const auto key = RegKey::Create(scratch.Root(), scratch / "a\\b");
  const RegValue large{std::string(1000, 'n'), REG_BINARY, std::string(100000, '\1')};
  REQUIRE(key->SetValue(large.name, large.type, large.data));
  CHECK(key->Values() == std::vector{large});
  CHECK_FALSE(key->String(large.name));
  CHECK(DeleteRegTree(scratch.Root(), scratch / "a"));
  CHECK_FALSE(RegKey::Open(scratch.Root(), scratch / "a"));
}
