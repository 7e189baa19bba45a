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

TEST_CASE("every missing level of a folder is made, through . and .. parts too, and never over a file") {
  const ScratchFolder scratch;
  for (const std::string path : {"a\\.", "b\\c\\.\\d\\", "e\\..\\f", "g\\.\\."}) {
    CHECK_MESSAGE(CreateFolders(scratch / path), path);
  }
  // The system reads "e\\.." as the folder above, whether e is there or not.
  for (const std::string folder : {"a", "b\\c\\d", "f", "g"}) CHECK_MESSAGE(IsFolder(scratch / folder), folder);
  scratch.Write("file", "");
  CHECK_FALSE(CreateFolders(scratch / "file\\."));
  CHECK_FALSE(CreateFolders(scratch / "file\\a"));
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

TEST_CASE("a replacement that was killed at any step is put back by the next reader or writer") {
  // What is beside "a.txt" after a kill, in the order of the steps; empty content is a file that is not there.
  struct Killed {
    const char* step;
    const char* target;
    const char* fresh;
    const char* earlier;
    const char* recovered;
  };
  const Killed table[] = {
      {"while the new version was written", "old", "ne", "", "old"},
      {"while a new file was written", "", "ne", "", ""},
      {"once the new version was whole", "old", "new", "", "old"},
      {"once the earlier version had moved aside", "", "new", "old", "old"},
      {"once the new version was in its place", "new", "", "old", "new"},
  };
  const ScratchFolder folder;
  const std::string path = folder / "a.txt";
  const auto plant = [](const std::string& file, const char* content) {
    if (*content) REQUIRE(SaveFile(file, content));
  };
  for (const Killed& killed : table) {
    for (const bool byWriter : {false, true}) {
      const std::string step = killed.step;
      CAPTURE(step);
      CAPTURE(byWriter);
      plant(path, killed.target);
      plant(ReplacementPath(path), killed.fresh);
      plant(EarlierPath(path), killed.earlier);
      REQUIRE(ListFolder(folder.Path(), "~mw-a.txt.*").size() ==
              (*killed.fresh ? 1u : 0u) + (*killed.earlier ? 1u : 0u));

      if (byWriter) {
        CHECK(SaveFile(path, "newer"));
        CHECK(ReadWholeFile(path) == "newer");
      } else {
        RecoverReplacement(path);
        CHECK(ReadWholeFile(path).value_or("") == killed.recovered);
      }
      CHECK(ListFolder(folder.Path()).size() == (*killed.recovered || byWriter ? 1u : 0u));
      RemoveFile(path);
    }
  }
}

TEST_CASE("a new version that is still being written is left to its writer") {
  const ScratchFolder folder;
  const std::string path = folder.Write("a.txt", "old");
  Replacement writing(path);
  REQUIRE(writing.Write("new"));
  CHECK(SaveFile(path, "other"));  // a second writer takes a name of its own
  RecoverReplacement(path);
  CHECK(writing.Commit());
  CHECK(folder.Read("a.txt") == "new");
  CHECK(ListFolder(folder.Path()).size() == 1);
}

// The Nth MoveFileA from now on fails.
class FailingMove {
 public:
  explicit FailingMove(int nth) : patch_("MoveFileA", &Move) {
    left_ = nth;
    original_ = patch_.Original<decltype(MoveFileA)>();
  }
  bool Happened() const { return left_ <= 0; }

 private:
  static BOOL WINAPI Move(const char* from, const char* to) {
    if (--left_ == 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    return original_(from, to);
  }
  static inline int left_ = 0;
  static inline decltype(&MoveFileA) original_ = nullptr;
  ImportPatch patch_;
};

TEST_CASE("a rename that fails on the way leaves the file whole and nothing beside it") {
  const ScratchFolder folder;
  for (int nth = 1;; ++nth) {
    CAPTURE(nth);
    const std::string path = folder.Write("a.txt", "old");
    const std::string source = folder.Write("b.tmp", "new");
    const FailingMove failing(nth);
    if (SwapIn(source, path)) {
      CHECK(folder.Read("a.txt") == "new");
      CHECK(ListFolder(folder.Path()).size() == 1);
    } else {
      CHECK(folder.Read("a.txt") == "old");
      CHECK(folder.Read("b.tmp") == "new");
      CHECK(ListFolder(folder.Path()).size() == 2);
    }
    if (!failing.Happened()) break;
  }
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
