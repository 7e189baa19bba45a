#include "common/mwini32/mwini32.h"

#include <memory>
#include <vector>

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;
using namespace std::string_literals;

namespace {

// A profile on disk, which is out of the cache again when the test ends.
struct IniFile {
  ~IniFile() { mwCleanUpProfile(); }

  void Holds(std::string_view text) const { WriteTestFile(path, text); }
  std::string OnDisk() const { return ReadTestFile(path); }
  bool Write(const char* section, const char* key, const char* value) const {
    return mwWriteProfileString(section, key, value, file);
  }
  bool Flush() const { return Write(nullptr, nullptr, nullptr); }

  std::optional<std::string> Get(const char* section, const char* key) const {
    const Malloced<char> text(mwGetProfileString(section, key, file));
    if (!text) return std::nullopt;
    if (key) return text.get();
    std::string names;
    for (const char* name = text.get(); *name; name += strlen(name) + 1) names += std::string(name) + "|";
    return names;
  }

  // As another process would, and late enough for any clock to tell.
  void IsChangedTo(std::string_view text) const {
    FILETIME later;
    GetSystemTimeAsFileTime(&later);
    ++later.dwHighDateTime;
    const File changed = File::Create(path);
    REQUIRE(changed.Write(text));
    SetFileTime(changed.Get(), nullptr, nullptr, &later);
  }

  ScratchFolder folder;
  std::string path = folder / "test.ini";
  const char* file = path.c_str();
};

}  // namespace

TEST_CASE("the exports have their ordinals") {
  CheckOrdinals("mwini32.dll", 1,
                {"mwCleanUpProfile", "mwFreeProfileString", "mwGetProfileString", "mwGetProfileInt",
                 "mwWriteProfileString", "mwDumpProfile", nullptr, "mwBeginFastProfile", nullptr, "mwEndFastProfile",
                 "mwBeginDupKeySection", "mwEndDupKeySection", "mwSetProfileStripQuotes", "mwBeginValuelessKeySection",
                 "mwEndValuelessKeySection", "mwIsValuelessKeySection", "mwDeleteDupKeyValue"});
}

TEST_CASE_FIXTURE(IniFile, "values, key names and section names are read whatever their case") {
  Holds(
      "early=1\n[One]\n ; note\n\tKey = a=b "
      "\nquoted='x'\nhalf=\"\nnumber=42nd\n[broken\nlost=1\n[Two]\n[one]\nsecond=1");
  CHECK(Get("ONE", "key") == "a=b");
  CHECK(Get("one", "quoted") == "x");
  CHECK(Get("one", "half") == "\"");
  CHECK(Get("one", nullptr) == "Key|quoted|half|number|");
  CHECK(Get(nullptr, nullptr) == "One|Two|one|");
  for (const char* key : {";", "lost", "second"}) CHECK_FALSE(Get("one", key));
  CHECK_FALSE(Get("two", nullptr));
  CHECK(mwGetProfileInt("one", "number", 7, file) == 42);
  CHECK(mwGetProfileInt("one", "missing", 7, file) == 7);
  CHECK(mwSetProfileStripQuotes(file, FALSE));
  CHECK(Get("one", "quoted") == "'x'");
}

TEST_CASE_FIXTURE(IniFile, "a write-back keeps order, comments, and the values beside a bare word") {
  Holds("[a]\r\n; note\r\nword\r\n = \r\nkept = 1\r\ngone=2\r\n\r\n\r\n[b]\r\nx=1\r\n");
  CHECK(Write("a", "GONE", nullptr));
  CHECK(Write("a", "other", nullptr));
  CHECK(Write("a", "kept", "3"));
  CHECK(Write("b", nullptr, nullptr));
  CHECK(Write("c", "empty", nullptr));
  CHECK_FALSE(Write("c", ";", "x"));
  CHECK(Flush());
  CHECK(OnDisk() == "[a]\r\n; note\r\nword\r\n=\r\nkept=3\r\nother\r\n\r\n[b]\r\n\r\n[c]\r\nempty=\r\n");
}

TEST_CASE_FIXTURE(IniFile, "a NUL or an end-of-file mark is data, and what follows it is read and written back") {
  const std::string first = "[A]\r\nk1=v1\r\n";
  const std::string rest =
      "k2=v\x1A"
      "after\r\nk4=x\0y\r\n\r\n[B]\r\nk3=v3\r\n"s;
  Holds(first + rest);
  CHECK(Get("B", "k3") == "v3");
  CHECK(Get("A", "k2") ==
        "v\x1A"
        "after");
  CHECK(Get("A", "k4") == "x");
  CHECK(Write("A", "k1", "new"));
  CHECK(Flush());
  CHECK(OnDisk() == "[A]\r\nk1=new\r\n" + rest);
}

TEST_CASE_FIXTURE(IniFile, "end-of-file marks at the very end end the file, and keys written later go before them") {
  struct Case {
    const char* text;
    const char* value;  // of k
  };
  const Case cases[] = {
      {"[A]\r\nk=v\x1A", "v"},              // after a value
      {"[A]\r\nk=v\r\n\x1A", "v"},          // alone on the last line
      {"[A]\nk=v\n\x1A", "v"},              // after a bare line feed
      {"[A]\r\nk=v\x1A\x1A", "v"},          // twice
      {"[A]\r\nk=v\r\n\x1A\x1A\x1A", "v"},  // a run of them on a line of their own
      {"[A]\x1A", nullptr},                 // after a section name
  };
  for (const Case& c : cases) {
    CAPTURE(c.text);
    Holds(c.text);
    CHECK(Get("A", "k") == (c.value ? std::optional<std::string>(c.value) : std::nullopt));
    CHECK(Get("A", nullptr) == (c.value ? std::optional<std::string>("k|") : std::nullopt));
    CHECK_FALSE(mwIsValuelessKeySection("A", file));
    CHECK(Write("A", "n", "1"));
    CHECK(Flush());
    CHECK(OnDisk() == (c.value ? "[A]\r\nk=v\r\nn=1\r\n" : "[A]\r\nn=1\r\n"));
    mwCleanUpProfile();
  }
}

TEST_CASE_FIXTURE(IniFile, "the valueless mark can be set and given back") {
  Holds("[a]\r\nx=\r\n");
  CHECK(mwBeginValuelessKeySection("new", file));
  const BOOL earlier = mwBeginValuelessKeySection("a", file);
  CHECK_FALSE(earlier);
  CHECK(mwIsValuelessKeySection("a", file));
  mwEndValuelessKeySection("a", file, earlier);
  Write("new", "word", nullptr);
  Flush();
  CHECK(OnDisk() == "[a]\r\nx=\r\n\r\n[new]\r\nword\r\n");
}

TEST_CASE_FIXTURE(IniFile, "duplicate keys are read in turn, added and deleted one by one") {
  Holds("[s]\r\na=one\r\nb=x\r\nA=two\r\n");
  CHECK(Get("s", "a") == "one");
  CHECK(Get("s", "a") == "one");
  mwBeginDupKeySection("s", file);
  CHECK(Get("s", "a") == "one");
  CHECK(Get("s", "a") == "two");
  CHECK_FALSE(Get("s", "a"));
  Write("s", "a", "two");
  CHECK(Get("s", "a") == "two");
  CHECK(mwDeleteDupKeyValue("s", "a", "TWO", file));
  CHECK(Get("s", "a") == "one");
  Flush();
  CHECK(OnDisk() == "[s]\r\na=one\r\nb=x\r\na=two\r\n");
}

TEST_CASE_FIXTURE(IniFile, "another process's change is noticed, except in fast mode") {
  Holds("[s]\r\na=1\r\n");
  std::string expected = "2";
  SUBCASE("checked") {}
  SUBCASE("fast") {
    REQUIRE(mwBeginFastProfile(file));
    expected = "1";
  }
  CHECK(Get("s", "a") == "1");
  IsChangedTo("[s]\r\na=2\r\n");
  CHECK(Get("s", "a") == expected);
}

TEST_CASE_FIXTURE(IniFile, "what was flushed is not written again over a later change") {
  Write("s", "a", "mine");
  CHECK(Flush());
  IsChangedTo("[s]\r\na=theirs\r\n");
  CHECK(Get("s", "a") == "theirs");
  mwCleanUpProfile();
  CHECK(OnDisk() == "[s]\r\na=theirs\r\n");
}

TEST_CASE_FIXTURE(IniFile, "a file that cannot be read is not taken for an empty one") {
  Holds("[s]\r\nprecious=1\r\n");
  {
    const File locked = File::Open(path, GENERIC_READ, 0, OPEN_EXISTING);
    CHECK_FALSE(Write("s", "a", "1"));
    CHECK_FALSE(mwBeginFastProfile(file));
  }
  mwCleanUpProfile();
  CHECK(OnDisk() == "[s]\r\nprecious=1\r\n");
}

TEST_CASE_FIXTURE(IniFile, "a failed write-back leaves the old file whole and the change cached") {
  Holds("[s]\r\na=old\r\n");
  Write("s", "a", "new");
  ExpectBoxes boxes;
  SUBCASE("in a flush") {
    const FailingWrite failing(1);
    CHECK_FALSE(Flush());
  }
  SUBCASE("in a drop") {
    const FailingWrite failing(1);
    CHECK(mwGetProfileInt(nullptr, nullptr, 5, file) == 0);
  }
  SUBCASE("in the time check") {
    IsChangedTo("[s]\r\na=old\r\n");
    const FailingWrite failing(1);
    CHECK(Get("s", "a") == "new");
  }
  SUBCASE("in a clean-up, of a read-only file") {
    SetFileAttributesA(file, FILE_ATTRIBUTE_READONLY);
    mwCleanUpProfile();
    SetFileAttributesA(file, FILE_ATTRIBUTE_NORMAL);
  }
  CHECK(boxes.Next().text.starts_with("Unable to write to '" + path + "'."));
  CHECK(OnDisk() == "[s]\r\na=old\r\n");
  CHECK(mwGetProfileInt(nullptr, nullptr, 5, file) == 5);
  CHECK(OnDisk() == "[s]\r\na=new\r\n");
}

TEST_CASE_FIXTURE(IniFile, "a write-back that was killed between its renames leaves a whole file to the next load") {
  WriteTestFile(EarlierPath(path), "[s]\r\na=old\r\n");
  WriteTestFile(ReplacementPath(path), "[s]\r\na=new\r\n");
  CHECK(Get("s", "a") == "old");
  CHECK(Write("s", "a", "newer"));
  CHECK(Flush());
  CHECK(OnDisk() == "[s]\r\na=newer\r\n");
  CHECK(ListFolder(folder.Path()).size() == 1);
}

TEST_CASE("a bare name lies in the library's folder, and unloading writes it back") {
  const ScratchFolder folder;
  const std::string copy = folder.Write("copy.dll", ReadTestFile(SuitePath("mwini32.dll")));
  {
    const Module library(LoadLibraryA(copy.c_str()));
    CHECK(FindExport<decltype(mwWriteProfileString)>(library.Get(), "mwWriteProfileString")("s", "a", "1", "bare.ini"));
  }
  CHECK(folder.Read("bare.ini") == "[s]\r\na=1\r\n");
}

TEST_CASE("a write-back at unloading that fails shows no box") {
  const ScratchFolder folder;
  const std::string copy = folder.Write("copy.dll", ReadTestFile(SuitePath("mwini32.dll")));
  const std::string file = folder.Write("kept.ini", "[s]\r\na=old\r\n");
  ExpectBoxes boxes;
  {
    const Module library(LoadLibraryA(copy.c_str()));
    CHECK(FindExport<decltype(mwWriteProfileString)>(library.Get(), "mwWriteProfileString")("s", "a", "new",
                                                                                            file.c_str()));
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
  }
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  CHECK(boxes.Seen().empty());
  CHECK(ReadTestFile(file) == "[s]\r\na=old\r\n");
}

TEST_CASE("a write-back at the end of a process that fails says so") {
  const ScratchFolder folder;
  const std::string file = folder.Write("kept.ini", "[s]\r\na=old\r\n");
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
  {
    ExpectBoxes boxes;
    CHECK(Run(FixturePath("mwini32_writer.exe") + " " + file + " set b").code == 0);
    CHECK(boxes.Next().text.starts_with("Unable to write to '" + file + "'."));
  }
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  CHECK(ReadTestFile(file) == "[s]\r\na=old\r\n");
}

TEST_CASE_FIXTURE(IniFile, "a dump shows one file as it would be written, or all under banners") {
  Holds("[s]\r\n;note\r\nword\r\n");
  CHECK(mwDumpProfile(file, (folder / "one.txt").c_str()) == 1);
  CHECK(folder.Read("one.txt") == OnDisk());
  CHECK(mwDumpProfile(nullptr, nullptr) == 0);
  const std::string rule(32, '=');
  CHECK(ReadTestFile("C:\\windows\\MW_INI.TXT") ==
        ";;;" + rule + "> " + path + " <" + rule + ";;;\r\n\r\n[s]\r\n;=;note\r\nword=\r\n");
}

TEST_CASE_FIXTURE(IniFile, "a write-back works while others have the file open, as far as they share it") {
  struct Case {
    const char* holder;
    DWORD access;
    DWORD sharing;
    bool written;
  };
  const Case cases[] = {
      {"a reader that shares reading and writing", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
      {"a writer that shares reading and writing", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
       true},
      {"a reader that shares everything", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
      {"a reader that shares reading only", GENERIC_READ, FILE_SHARE_READ, false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.holder);
    Holds("[s]\r\na=old\r\n");
    CHECK(Write("s", "a", "new"));
    {
      const File holder = File::Open(path, c.access, c.sharing, OPEN_EXISTING);
      REQUIRE(holder);
      ExpectBoxes boxes;
      CHECK(Flush() == c.written);
      if (!c.written) CHECK(boxes.Next().text.starts_with("Unable to write to '" + path + "'."));
      CHECK(OnDisk() == (c.written ? "[s]\r\na=new\r\n" : "[s]\r\na=old\r\n"));
    }
    mwCleanUpProfile();
    CHECK(OnDisk() == "[s]\r\na=new\r\n");
    CHECK(ListFolder(folder.Path()).size() == 1);
  }
}

TEST_CASE("two processes that write their own keys keep both, and a reader beside them misses none") {
  // By three names of the one file, which take one lock.
  const ScratchFolder folder;
  const std::string path = folder.Write("Profiles Of Two\\shared profile.ini", "[s]\r\nconstant=1\r\n");
  const std::string shortPath = ShortPath(path);
  const std::string upperPath = ToUpper(path);
  REQUIRE(shortPath != path);
  constexpr int kWrites = 200;
  std::vector<std::unique_ptr<RunningProgram>> writers;
  for (const auto& [name, key] : {std::pair{path, "a"}, std::pair{shortPath, "b"}}) {
    writers.push_back(std::make_unique<RunningProgram>(FixturePath("mwini32_writer.exe") +
                                                       Format(" \"%s\" %s %d", name.c_str(), key, kWrites)));
  }
  int misses = 0;
  int reads = 0;
  while (writers[0]->IsRunning() || writers[1]->IsRunning()) {
    const Malloced<char> value(mwGetProfileString("s", "constant", upperPath.c_str()));
    if (!value || value.get() != std::string("1")) ++misses;
    ++reads;
  }
  CHECK(misses == 0);
  CHECK(reads > 0);
  for (const auto& writer : writers) CHECK(writer->Finish().code == 0);
  mwCleanUpProfile();
  CHECK(ReadTestFile(path) == Format("[s]\r\nconstant=1\r\na=%d\r\nb=%d\r\n", kWrites - 1, kWrites - 1));
  CHECK(ListFolder(std::string(FolderOf(path))).size() == 1);
}

TEST_CASE("a write-back killed at any write leaves the old file or the new one to the next load, by any name") {
  const ScratchFolder folder;
  const std::string longName = folder / "Profile With A Long Name.ini";
  // The longest path that the system takes; the side copy's must fit too.
  const std::string longest = folder / (std::string(MAX_PATH - 1 - folder.Path().size() - 5, 'x') + ".ini");
  REQUIRE(longest.size() == MAX_PATH - 1);
  const std::string old = "[s]\r\na=old\r\nkeep=1\r\n";
  const std::string value(20000, 'n');
  const std::string fresh = "[s]\r\na=" + value + "\r\nkeep=1\r\n";
  WriteTestFile(longName, old);
  struct Case {
    std::string written;  // by the name that the writer uses
    std::string read;     // and the one that the next load uses
  };
  const Case cases[] = {
      {longName, longName},
      {longName, ShortPath(longName)},
      {longName, ToUpper(longName)},
      {longest, longest},
  };
  for (const auto& [c, cut] : {std::pair{cases[0], "half"},
                               {cases[0], "none"},
                               {cases[1], "half"},
                               {cases[2], "half"},
                               {cases[3], "half"},
                               {cases[3], "none"}}) {
    CAPTURE(c.written);
    CAPTURE(c.read);
    CAPTURE(cut);  // of the write at which it is killed
    for (int n = 1;; ++n) {
      CAPTURE(n);
      WriteTestFile(c.written, old);
      const std::string stopped = folder / "stopped";
      {
        const RunningProgram writer(FixturePath("mwini32_writer.exe") +
                                    Format(" \"%s\" stop %d %s %s", c.written.c_str(), n, stopped.c_str(), cut));
        REQUIRE(WaitUntil([&] { return PathExists(stopped) || !writer.IsRunning(); }));
        if (!PathExists(stopped)) {
          CHECK(writer.Finish().code == 0);
          CHECK(ReadTestFile(c.written) == fresh);
          break;
        }
      }  // killed
      RemoveFile(stopped);
      const Malloced<char> read(mwGetProfileString("s", "a", c.read.c_str()));
      REQUIRE(read);
      CHECK((read.get() == std::string("old") || read.get() == value));
      const std::string onDisk = ReadTestFile(c.written);
      CHECK((onDisk == old || onDisk == fresh));
      CHECK(ListFolder(folder.Path()).size() == 1);
      mwCleanUpProfile();
    }
    RemoveFile(c.written);
  }
}

TEST_CASE_FIXTURE(IniFile, "a write-back that fails at any write leaves the old file whole and its change cached") {
  const std::string old = "[s]\r\na=old\r\n";
  const std::string fresh = "[s]\r\na=" + std::string(5000, 'n') + "\r\n";
  for (int n = 1;; ++n) {
    CAPTURE(n);
    Holds(old);
    CHECK(Write("s", "a", std::string(5000, 'n').c_str()));
    {
      ExpectBoxes boxes;
      const FailingWrite failing(n);
      const bool flushed = Flush();
      if (!failing.Happened()) {
        CHECK(flushed);
        CHECK(boxes.Seen().empty());
        CHECK(OnDisk() == fresh);
        break;
      }
      CHECK_FALSE(flushed);
      CHECK(boxes.Next().text.starts_with("Unable to write to '" + path + "'."));
    }
    CHECK(OnDisk() == old);
    CHECK(ListFolder(folder.Path()).size() == 1);
    mwCleanUpProfile();
    CHECK(OnDisk() == fresh);
  }
}

TEST_CASE("a write-back on a full drive leaves the old file whole and its change cached") {
  struct Case {
    const char* full;
    int freePages;  // of 4 KB
    size_t length;  // of the new value
  };
  const Case cases[] = {
      {"before the side copy", 1, 6000},
      {"before the rewrite", 2, 5000},
  };
  for (const Case& c : cases) {
    CAPTURE(c.full);
    const SmallDrive drive('S', 64);
    const std::string path = drive.Root() + "full.ini";
    WriteTestFile(path, "[s]\r\na=old\r\n");
    const std::string filler = drive.Root() + "filler";
    {
      const File filling = File::Create(filler);
      const std::string page(4096, 'f');
      while (filling.Write(page)) {
      }
      REQUIRE(filling.Seek(-4096 * c.freePages, FILE_END));
      REQUIRE(SetEndOfFile(filling.Get()));
    }
    const std::string value(c.length, 'n');
    CHECK(mwWriteProfileString("s", "a", value.c_str(), path.c_str()));
    {
      ExpectBoxes boxes;
      CHECK_FALSE(mwWriteProfileString(nullptr, nullptr, nullptr, path.c_str()));
      CHECK(boxes.Next().text.starts_with("Unable to write to '" + path + "'."));
    }
    CHECK(ReadTestFile(path) == "[s]\r\na=old\r\n");
    CHECK(ListFolder(drive.Root()).size() == 2);
    REQUIRE(RemoveFile(filler));
    CHECK(mwGetProfileInt(nullptr, nullptr, 5, path.c_str()) == 5);
    CHECK(ReadTestFile(path) == "[s]\r\na=" + value + "\r\n");
    CHECK(ListFolder(drive.Root()).size() == 1);
  }
}

TEST_CASE_FIXTURE(IniFile, "a write-back that failed is made again to what another process wrote meanwhile") {
  Holds("[s]\r\na=old\r\n");
  CHECK(Write("s", "mine", "1"));
  SetFileAttributesA(file, FILE_ATTRIBUTE_READONLY);
  {
    ExpectBoxes boxes;
    CHECK_FALSE(Flush());
    CHECK(boxes.Next().text.starts_with("Unable to write to '" + path + "'."));
  }
  SetFileAttributesA(file, FILE_ATTRIBUTE_NORMAL);
  IsChangedTo("[s]\r\na=theirs\r\n[t]\r\nx=1\r\n");
  SUBCASE("by a flush") { CHECK(Flush()); }
  SUBCASE("by the time check") { CHECK(Get("s", "mine") == "1"); }
  CHECK(OnDisk() == "[s]\r\na=theirs\r\nmine=1\r\n\r\n[t]\r\nx=1\r\n");
}

TEST_CASE_FIXTURE(
    IniFile,
    "a profile in UTF-16 or UTF-8 is read and written back in its form, and a file that is none is left alone") {
  const std::string le = "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0"s;
  const std::string be = "\xFE\xFF\0[\0s\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n"s;
  const std::string leAdded = le +
                              "n\0=\0"
                              "1\0\r\0\n\0"s;
  const std::string beAdded = be +
                              "\0n\0=\0"
                              "1\0\r\0\n"s;
  // A character that the code page lacks (U+4E2D) is read as something else, and would be written back so.
  const std::string foreign = "\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\x2D\x4E\r\0\n\0"s;
  const std::string bare = "[\0s\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"s;
  const std::string binary = "MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0[s]\r\nk=v\r\n"s;
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> value;  // of k
    std::string after;                 // once the key n has been added, where it can be
  };
  const Case cases[] = {
      {"UTF-16 LE", le, "\xE9", leAdded},
      {"UTF-16 BE", be, "\xE9", beAdded},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[s]\r\nk=\xC3\xA9\r\n", "\xC3\xA9",
       "\xEF\xBB\xBF[s]\r\nk=\xC3\xA9\r\nn=1\r\n"},
      {"UTF-16 with a character beyond the code page", foreign, "?", foreign},
      {"UTF-16 without its mark", bare, std::nullopt, bare},
      {"a binary file", binary, std::nullopt, binary},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    Holds(c.text);
    CHECK(Get("s", "k") == c.value);
    CHECK(Write("s", "n", "1") == (c.after != c.text));
    CHECK(Flush());
    CHECK(OnDisk() == c.after);
    mwCleanUpProfile();
    CHECK(OnDisk() == c.after);
  }
}
