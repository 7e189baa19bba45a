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

// A name longer than the side names that a replacement of its file may take.
constexpr char kLongName[] = "a file whose name is longer than a side name.txt";

TEST_CASE("a file at any path that it may have is replaced whole or not at all, and nothing is left beside it") {
  // Beside a path of 252 characters or more "~mw-NAME.new" is too long. Shorter names fit beside a long name, or in
  // the 8.3 form of a folder of long names; in a folder of 8.3 names beside a short name nothing does.
  for (const size_t length : {240, 251, 252, 259}) {
    for (const char* name : {"a.txt", kLongName}) {
      for (const size_t levelLength : {8, 40}) {
        CAPTURE(length);
        CAPTURE(name);
        CAPTURE(levelLength);
        const ScratchFolder scratch;
        const std::string folder = DeepFolder(scratch.Path(), length, name, levelLength);
        const std::string path = JoinPath(folder, name);
        WriteTestFile(path, "old");
        CHECK(SaveFile(path, "new"));
        {
          const FailingWrite failing(1);
          CHECK_FALSE(SaveFile(path, "newer"));
        }
        {
          const File open = File::Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
          CHECK_FALSE(SaveFile(path, "newer"));
        }
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
        CHECK_FALSE(SaveFile(path, "newer"));
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        CHECK(ReadWholeFile(path) == "new");
        CHECK(ListFolder(folder).size() == 1);
        CHECK(ListFolder(TempFolder(), "~mw*").empty());
      }
    }
  }
}

TEST_CASE("a replacement that was killed at any step is put back by the next reader or writer") {
  // What is beside the file after a kill, in the order of the steps; empty content is a file that is not there.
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
  const ScratchFolder scratch;
  const std::string targets[] = {
      JoinPath(DeepFolder(scratch / "near", 40, "a long name.txt", 8), "a long name.txt"),
      // Their side names lie in the 8.3 form of the folder,
      JoinPath(DeepFolder(scratch / "long", 259, kLongName, 40), kLongName),
      JoinPath(DeepFolder(scratch / "short", 259, "a.txt", 40), "a.txt"),
      // or are shorter than "~mw-NAME.new", which no version could have made here.
      JoinPath(DeepFolder(scratch / "deep", 259, kLongName, 8), kLongName),
  };
  // The names of side files that earlier versions left, which follow from the name as it was given and may be longer
  // than a path can be. Wine makes them all the same, and they are reached through the 8.3 form of the folder.
  const auto earlierScheme = [](const std::string& path, const char* ending) {
    return JoinPath(ShortPath(std::string(FolderOf(path))), "~mw-" + std::string(FileNameOf(path)) + ending);
  };
  const auto plant = [](const std::string& file, const char* content) {
    if (*content) WriteTestFile(file, content);
  };
  for (const std::string& path : targets) {
    const std::string folder(FolderOf(path));
    WriteTestFile(path, "");
    // How the next run names the file. The 8.3 alias names nothing while the path is empty.
    const std::string forms[] = {path, ToUpper(path), ReplaceAll(path, "\\", "/"), ShortPath(path)};
    for (const bool isEarlierScheme : {false, true}) {
      if (isEarlierScheme && earlierScheme(path, ".new").size() >= MAX_PATH) continue;
      for (const Killed& killed : table) {
        for (const std::string& form : forms) {
          for (const bool byWriter : {false, true}) {
            if (&form == &forms[3] && !*killed.target) continue;
            const std::string step = killed.step;
            CAPTURE(path);
            CAPTURE(isEarlierScheme);
            CAPTURE(step);
            CAPTURE(form);
            CAPTURE(byWriter);
            RemoveFile(path);
            plant(path, killed.target);
            plant(isEarlierScheme ? earlierScheme(path, ".new") : ReplacementPath(path), killed.fresh);
            plant(isEarlierScheme ? earlierScheme(path, ".old") : EarlierPath(path), killed.earlier);
            REQUIRE(ListFolder(folder, "~mw*").size() == (*killed.fresh ? 1u : 0u) + (*killed.earlier ? 1u : 0u));

            if (byWriter) {
              CHECK(SaveFile(form, "newer"));
              CHECK(ReadWholeFile(path) == "newer");
            } else {
              RecoverReplacement(form);
              CHECK(ReadWholeFile(path).value_or("") == killed.recovered);
            }
            CHECK(ListFolder(folder).size() == (*killed.recovered || byWriter ? 1u : 0u));
          }
        }
      }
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
  const ScratchFolder scratch;
  // The second has a short side name, and the third none: its earlier version waits in the temporary folder.
  const std::string folders[] = {DeepFolder(scratch / "near", 40, "a.txt", 8),
                                 DeepFolder(scratch / "long", 259, kLongName, 40),
                                 DeepFolder(scratch / "short", 259, "a.txt", 8)};
  for (const std::string& folder : folders) {
    const std::string target = folder == folders[1] ? JoinPath(folder, kLongName) : JoinPath(folder, "a.txt");
    for (int nth = 1;; ++nth) {
      CAPTURE(target);
      CAPTURE(nth);
      WriteTestFile(target, "old");
      const std::string source = JoinPath(folder, "b.tmp");
      WriteTestFile(source, "new");
      const FailingMove failing(nth);
      if (SwapIn(source, target)) {
        CHECK(ReadWholeFile(target) == "new");
        CHECK(ListFolder(folder).size() == 1);
      } else {
        CHECK(ReadWholeFile(target) == "old");
        CHECK(ReadWholeFile(source) == "new");
        CHECK(ListFolder(folder).size() == 2);
      }
      CHECK(ListFolder(TempFolder(), "~mw*").empty());
      RemoveFile(source);
      if (!failing.Happened()) break;
    }
  }
}

TEST_CASE("a full disk leaves the earlier file whole") {
  const SmallDrive drive('S', 64);
  // Beside the second the new version has a short name, and the third has none.
  const std::string paths[] = {drive.Root() + "a.txt", JoinPath(DeepFolder("S:\\l", 259, kLongName, 8), kLongName),
                               JoinPath(DeepFolder("S:\\s", 259, "a.txt", 8), "a.txt")};
  for (const std::string& path : paths) {
    CAPTURE(path);
    REQUIRE(SaveFile(path, "old"));
    CHECK(DiskSpaceOf(path)->total == 64 * 1024);
    CHECK_FALSE(SaveFile(path, std::string(100000, 'x')));
    CHECK(ReadWholeFile(path) == "old");
    CHECK(ListFolder(std::string(FolderOf(path)), "~mw*").empty());
  }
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
