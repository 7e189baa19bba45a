// Et4UnZip: where entries go, what they may replace, and what is reported.
#include "support/path.h"
#include "support/version.h"
#include "undo/archive/codecs/crc32.h"
#include "undo/archive/tests/harness.h"
#include "undo/archive/tests/sample_archives.h"

namespace archive::test {
namespace {

using namespace std::string_literals;
using samples::U16;

std::string OwnBlock(const std::string& content) { return "TH" + U16(content.size()) + content; }

// Info-ZIP's block, for the name that was stored when it was written.
std::string UnicodePath(const std::string& storedName, const std::string& utf8) {
  const std::string data =
      "\x01" + samples::U32(~Crc32Update(storedName.data(), storedName.size(), kCrc32Start)) + utf8;
  return "up" + U16(data.size()) + data;
}

TEST_CASE("patterns choose the entries, and switches their paths") {
  const Site site(Files{{"a.zip", samples::Zip({{"README", "r"},
                                                {"A.TXT", "a"},
                                                {"SUB\\B.TXT", "b"},
                                                {"/SUB/DEEP/C.BAK", "c"},
                                                {.name = "BARE/", .data = "", .madeBy = 0x31E, .attributes = 0}})}});
  const struct {
    const char* include;
    const char* exclude;
    const char* switches;
    const char* written;
  } cases[] = {
      {"*.*", nullptr, "", "A.TXT B.TXT C.BAK README"},
      {"*.*", "", "-d", "A.TXT README SUB\\B.TXT SUB\\DEEP\\C.BAK"},
      {"*.", nullptr, nullptr, "README"},
      {"b.txt c:a.txt", nullptr, "", "A.TXT B.TXT"},
      {"sub\\", nullptr, "", "B.TXT"},
      {"*.*", "sub/*.* *.bak", "", "A.TXT README"},
      {"*a*a*a*a*a*a*b", nullptr, "", ""},
      {"bare/", nullptr, "", ""},
      {nullptr, nullptr, "", ""},
  };
  Archive archive("a.zip", kOpenUpdate);
  for (const auto& test : cases) {
    INFO(std::string(mw::TextOf(test.include)));
    const ScratchFolder out;
    const int result = archive.UnZip(out.Path().c_str(), test.switches, test.include, test.exclude);
    CHECK(result == (*test.written ? kOk : kNothingToDo));
    CHECK(mw::Join(NamesOf(FilesIn(out.Path())), " ") == test.written);
  }
  CHECK(archive.UnZip("new", "-D", "bare/") == kOk);
  CHECK(mw::IsFolder("new\\BARE"));
  CHECK(archive.UnZip(nullptr, "-D", "*.bak") == kOk);
  CHECK(site.Read("SUB\\DEEP\\C.BAK") == "c");
  CHECK(Et4UnZip(&archive.handle, "new", "exact.name", "b.txt", nullptr, "") == kOk);
  CHECK(site.Read("exact.name") == "b");
  CHECK(archive.UnZip("exact.name", "-D", "b.txt") == kFolderFailed);
  CHECK(archive.UnZip("", "-N -F") == kSwitchConflict);
  CHECK(archive.UnZip("", "-M") == kBadSwitch);
}

TEST_CASE("a stored drive is used only when asked for, and the archive is never extracted over") {
  const Site site;
  const std::string stored = mw::ReplaceAll(site / "there\\x", "\\", "/");
  site.Write("a.zip", samples::Zip({{stored, "x"}, {"A.ZIP", "impostor"}}));
  const Hook hook(kAnswerYes);
  CHECK(Et4QUnZip("a.zip", nullptr, "*.*", "-D -.D -O") == kOk);
  CHECK(hook.Messages().empty());
  CHECK(site.Read("there\\x") == "x");
}

TEST_CASE("a name that leaves the destination or names a device is skipped, in every kind of archive") {
  const Site site;
  for (const std::string name : {"../x", "a/../../x", "a\\..\\..\\x", ".../x", ".. /x", "C:/x", "C:x", "a/b:stream",
                                 "//server/share/x", "\\\\.\\C:\\x", "nul", "a/Con.txt", "LPT1 .x", "aux/x", "x*"}) {
    const Files archives = {
        {"a.zip", samples::Zip({{name, "evil"}})},
        {"block.zip",
         samples::Zip({{.name = "FINE", .data = "evil", .extra = "XY" + U16(5) + "other" + OwnBlock("Cp" + name)}})},
        {"a.tar", samples::Tar({{name, "evil"}})},
        {"a.gz", samples::Gzip({name, "evil"})},
    };
    for (const auto& [archive, bytes] : archives) {
      INFO(name, " in ", archive);
      const Hook hook;
      CHECK(Extract(site.Write(archive, bytes), "out\\in", "-D -.L") == kItemsSkipped);
      REQUIRE(hook.records.size() == 1);
      CHECK(hook.records[0].code == kAccessDenied);
    }
  }
  site.Write("a.zip", samples::Zip({{"../folder/", ""}, {"//server/share/x", ""}, {"C:/../x", ""}, {"..fine", "f"}}));
  CHECK(Extract("a.zip", "out\\in", "-D -.D") == kItemsSkipped);
  CHECK(mw::ListFolder("out").size() == 1);
  CHECK(FilesIn("out") == Files{{"in\\..fine", "f"}});
}

TEST_CASE("a folder that cannot be made costs only the entries in it, and a destination that cannot be made all") {
  const Site site(
      Files{{"a.zip",
             samples::Zip(
                 {{"BAD|PART/", ""}, {"BAD|PART\\A.TXT", "a"}, {"GOOD/", ""}, {"GOOD\\B.TXT", "b"}, {"C.TXT", "c"}})},
            {"FILE", "f"}});
  const Hook hook;
  CHECK(Extract("a.zip", "out", "-D") == kItemsSkipped);
  CHECK(hook.Messages() == Names{"out\\BAD|PART\\ 103", "out\\BAD|PART\\A.TXT 103"});
  CHECK(FilesIn("out") == Files{{"GOOD\\B.TXT", "b"}, {"C.TXT", "c"}});
  CHECK(Extract("a.zip", "FILE\\out", "-D") == kFolderFailed);
}

TEST_CASE("a UTF-8 name comes out in the ANSI code page, a byte that is no UTF-8 as _, and none leaves the folder") {
  // Flagged; then from Unix, where a name that is no UTF-8 is taken as OEM; then in the block of its stored name.
  constexpr uint16_t kUtf8 = 0x800;
  const Site site(Files{{"a.zip", samples::Zip({{.name = "caf\xC3\xA9.txt", .data = "1", .flags = kUtf8},
                                                {.name = "\xE2\x80\xA6/./.txt", .data = "2", .flags = kUtf8},
                                                {.name = "cut\xC3.txt", .data = "3", .flags = kUtf8},
                                                {.name = "\xC0\xAE\xC0\xAE/x", .data = "4", .flags = kUtf8},
                                                {.name = "\x82t\x82.txt", .data = "5"},
                                                {.name = "\xC3\xA9", .data = "6", .madeBy = 0x314},
                                                {.name = "\x81", .data = "7", .madeBy = 0x314},
                                                {.name = "OLD", .data = "8", .extra = UnicodePath("OLD", "\xC3\xA4")},
                                                {.name = "NEW", .data = "9", .extra = UnicodePath("OLD", "new")}})}});
  CHECK(Contents("a.zip") == Files{{"caf\xE9.txt", "1"},
                                   {"\x85\\.txt", "2"},
                                   {"cut_.txt", "3"},
                                   {"____\\x", "4"},
                                   {"\xE9t\xE9.txt", "5"},
                                   {"\xE9", "6"},
                                   {"\xFC", "7"},
                                   {"\xE4", "8"},
                                   {"NEW", "9"}});
}

TEST_CASE("a written file gets the entry's time and attributes") {
  const Site site(Files{{"a.zip", samples::Zip({{.name = "DOS", .data = "", .attributes = 0x06},
                                                {.name = "LOCKED", .data = "", .attributes = 0x01},
                                                {.name = "UNIX", .data = "", .madeBy = 0x314, .attributes = 0x17}})}});
  CHECK(Extract("a.zip", "all", "-o -r") == kOk);
  CHECK(TimeOf("all\\DOS") == "1998-05-17 12:30:20");
  CHECK(mw::AttributesOf("all\\DOS") == 0x26);
  CHECK(mw::AttributesOf("all\\LOCKED") == 0x21);
  CHECK(mw::AttributesOf("all\\UNIX") == 0x20);
  CHECK(Extract("a.zip", "some", "-JRS") == kOk);
  CHECK(mw::AttributesOf("some\\DOS") == 0x22);
  CHECK(mw::AttributesOf("some\\LOCKED") == 0x20);
}

TEST_CASE("switches and answers decide about an existing file") {
  enum Existing { kNone, kOlder, kNewer, kReadOnly, kInUse };
  const struct {
    Existing existing;
    const char* switches;
    int16_t answer;
    int result;
    const char* messages;
    const char* content;
  } cases[] = {
      {kOlder, "", kAnswerYes, kOk, "F 2", "entry"},
      {kOlder, "-O", kAnswerNo, kOk, "F 2", "file"},
      {kOlder, "-O", kAnswerCancel, kAborted, "F 2", "file"},
      {kOlder, "-O -O-", kAnswerYes, kOk, "", "file"},
      {kOlder, "-O- -F", kAnswerYes, kOk, "F 2", "entry"},
      {kNewer, "-O -N", kAnswerYes, kOk, "", "file"},
      {kNone, "-N", kAnswerNo, kOk, "", "entry"},
      {kNone, "-F", kAnswerNo, kOk, "F skipped", "nothing"},
      {kReadOnly, "-O", kAnswerYes, kItemsSkipped, "F 105, F skipped", "file"},
      {kReadOnly, "", kAnswerNo, kOk, "F 2", "file"},
      {kReadOnly, "-O -R+ -R -.O", kAnswerYes, kItemsSkipped, "F skipped", "file"},
      {kReadOnly, "-O -R-", kAnswerYes, kOk, "", "file"},
      {kReadOnly, "-R+", kAnswerNo, kOk, "F 2", "file"},
      {kReadOnly, "-R+", kAnswerYes, kOk, "F 2", "entry"},
      {kInUse, "", kAnswerYes, kAccessDenied, "F 2", "file"},
      {kInUse, "-.O", kAnswerYes, kItemsSkipped, "F 2, F skipped", "file"},
  };
  for (const auto& test : cases) {
    INFO(std::string(test.switches), " on ", test.existing, " answered ", test.answer);
    const Site site(Files{{"a.zip", samples::Zip({{"F", "entry"}})}});
    if (test.existing != kNone) site.Write("F", "file");
    if (test.existing == kOlder) SetTime("F", "1998-05-17 12:30:18");
    if (test.existing == kReadOnly) SetFileAttributesA("F", FILE_ATTRIBUTE_READONLY);
    const mw::File user = test.existing == kInUse ? mw::File::OpenForReading("F") : mw::File();
    const auto attributes = mw::AttributesOf("F");

    const Hook hook(test.answer);
    CHECK(Et4QUnZip("a.zip", "", "*.*", test.switches) == test.result);
    CHECK(mw::Join(hook.Messages(), ", ") == test.messages);
    CHECK(mw::ReadWholeFile("F").value_or("nothing") == test.content);
    if (test.content == "file"s) CHECK(mw::AttributesOf("F") == attributes);
    CHECK(mw::ListFolder(".", "~*").empty());
  }
}

// A name longer than its field goes into a GNU header of its own, as GNU tar does.
samples::Entries TarEntries(const std::vector<std::pair<std::string, std::string>>& files) {
  samples::Entries entries;
  for (const auto& [name, data] : files) {
    if (name.size() >= 100) entries.push_back({.name = "././@LongLink", .data = name + '\0', .method = 'L'});
    entries.push_back({name.substr(0, 99), data});
  }
  return entries;
}

// A path of `length` characters in folders of 50, in the case of `letter`.
std::string PathOfLength(size_t length, char letter) {
  std::string path(length, letter);
  for (size_t at = 50; at < length - 1; at += 51) path[at] = '/';
  return path;
}

TEST_CASE("of two entries that would come out under one name the second is refused, whatever the answers") {
  const Site site;
  const std::string out = site / "out";
  // Wine's 8.3 alias of a name depends on the name alone.
  site.Write("probe\\longfilename.txt", "");
  const std::string alias(mw::FileNameOf(mw::ShortPath(site / "probe\\longfilename.txt")));
  REQUIRE(alias.find('~') != std::string::npos);
  const size_t longest = MAX_PATH - 1 - out.size() - 1;
  const struct {
    const char* why;
    std::string first;
    std::string second;
    const char* switches;
  } pairs[] = {
      {"characters that the code page lacks", "\xE4\xB8\xAD.txt", "\xE6\x96\x87.txt", "-D"},
      {"case", "A.TXT", "a.txt", "-D"},
      {"accented case", "\xC3\xA4.txt", "\xC3\x84.TXT", "-D"},
      {"slashes", "d/a", "d\\a", "-D"},
      {"slashes and case", "d/a", "D\\A", "-D"},
      {"the current folder", "./a", "a", "-D"},
      {"a trailing point", "a.", "a", "-D"},
      {"a trailing blank", "a ", "a", "-D"},
      {"a folder's trailing point", "d./a", "d/a", "-D"},
      {"an 8.3 alias", "longfilename.txt", alias, "-D"},
      {"a name cut at a zero byte", "a.txt"s + '\0' + "more", "a.txt", "-D"},
      {"folders left out", "x/a", "y/a", ""},
      {"folders left out, and case", "x/a", "Y/A", ""},
      {"the longest path", PathOfLength(longest, 'l'), PathOfLength(longest, 'L'), "-D"},
  };
  constexpr int16_t kRecordsOff = 0;
  for (const auto& pair : pairs) {
    constexpr uint16_t kUtf8 = 0x800;
    const Files archives = {
        {"a.zip", samples::Zip({{.name = pair.first, .data = "1", .flags = kUtf8},
                                {.name = pair.second, .data = "2", .flags = kUtf8},
                                {"OTHER", "3"}})},
        {"a.tar", samples::Tar(TarEntries({{pair.first, "1"}, {pair.second, "2"}, {"OTHER", "3"}}))},
    };
    for (const auto& [archive, bytes] : archives) {
      for (const int16_t answer : {kRecordsOff, kAnswerYes, kAnswerNo, kAnswerYesToAll}) {
        for (const std::string overwrite : {"", " -O"}) {
          INFO(std::string(pair.why), " in ", archive, " answered ", answer, overwrite);
          REQUIRE(mw::RemoveTree(out));
          std::optional<Hook> hook;
          if (answer != kRecordsOff) hook.emplace(answer);
          CHECK(Extract(site.Write(archive, bytes), out.c_str(), pair.switches + overwrite) == kItemsSkipped);
          Files written = FilesIn(out);
          CHECK(written["OTHER"] == "3");
          written.erase("OTHER");
          CHECK(NamesOf(written).size() == 1);
          CHECK(written.begin()->second == "1");
          if (hook) {
            const Names messages = hook->Messages();
            REQUIRE(messages.size() == 1);
            CHECK(messages[0].ends_with(" 105"));
            CHECK(!messages[0].ends_with("OTHER 105"));
          }
        }
      }
    }
  }
  // An output name is one name for every entry.
  site.Write("a.zip", samples::Zip({{"A", "1"}, {"B", "2"}}));
  const Hook hook(kAnswerYes);
  Archive archive("a.zip");
  CHECK(Et4UnZip(&archive.handle, nullptr, "exact.name", "*.*", nullptr, "-O") == kItemsSkipped);
  CHECK(site.Read("exact.name") == "1");
  CHECK(hook.Messages() == Names{"exact.name 105"});
}

TEST_CASE("a file that was there before the run is the user's to overwrite, once") {
  const Site site(Files{{"a.zip", samples::Zip({{"F", "1"}, {"f", "2"}})}});
  for (const int16_t answer : {kAnswerYes, kAnswerNo, kAnswerYesToAll}) {
    INFO("answered ", answer);
    site.Write("F", "mine");
    const Hook hook(answer);
    const bool replaces = answer != kAnswerNo;
    CHECK(Et4QUnZip("a.zip", "", "*.*", "") == (replaces ? kItemsSkipped : kOk));
    CHECK(site.Read("F") == (replaces ? "1" : "mine"));
    CHECK(mw::Join(hook.Messages(), ", ") == (replaces ? "F 2, f 105" : "F 2, f 2"));
  }
}

TEST_CASE("what a killed extraction left beside a file does not keep the next one from replacing it") {
  const Site site(Files{{"a.zip", samples::Zip({{"F", "entry"}})}, {"F", "file"}, {"~mw-F.new", "ent"}});
  const Hook hook(kAnswerYes);
  CHECK(Et4QUnZip("a.zip", "", "*.*", "") == kOk);
  CHECK(FilesIn(".") == Files{{"F", "entry"}, {"a.zip", samples::Zip({{"F", "entry"}})}});
}

TEST_CASE("with records off an existing file is kept, and yes to all is asked once") {
  const Files mine = {{"A", "mine"}, {"B", "mine"}};
  const Site site({{"a.zip", samples::Zip({{"A", "a"}, {"B", "b"}})}, {"out\\A", "mine"}, {"out\\B", "mine"}});
  CHECK(Extract("a.zip", "out", "-o -r") == kOk);
  CHECK(FilesIn("out") == mine);
  const Hook hook(kAnswerYesToAll);
  CHECK(Extract("a.zip", "out") == kOk);
  CHECK(hook.Messages() == Names{"out\\A 2"});
  CHECK(FilesIn("out") == Files{{"A", "a"}, {"B", "b"}});
}

TEST_CASE("the version block holds the file's version and decides with .V and .VE") {
  const Site site({{"LIB.DLL", ReadTestFile(SuitePath("dlundo.dll"))}, {"TEXT.DLL", "no version"}});
  REQUIRE(mw::VersionInfo::Of("LIB.DLL")->FileVersion() == mw::Version{1, 0, 0, 0});
  const std::string same = OwnBlock("CP\0\1\0\0\0\0\0\0"s);
  const std::string higher = OwnBlock("CP\0\1\0\0\0\0\0\1"s);
  const std::string none = OwnBlock("CP" + std::string(8, '\0'));
  REQUIRE(Zip("ours.zip", "*.dll", "-.V -ET") == kOk);
  CHECK(site.Read("ours.zip").find("LIB.DLL" + same) != std::string::npos);
  CHECK(site.Read("ours.zip").find("TEXT.DLL" + none) != std::string::npos);

  const auto wouldReplace = [&](const char* name, const std::string& block, const char* switches) {
    const Hook hook;
    CHECK(Et4QUnZip(site.Write("a.zip", samples::Zip({{.name = name, .data = "", .extra = block}})).c_str(), "", "*.*",
                    switches) == kOk);
    return !hook.Messages().empty();
  };
  CHECK(wouldReplace("LIB.DLL", higher, "-.V"));
  CHECK(!wouldReplace("LIB.DLL", same, "-.V"));
  CHECK(wouldReplace("LIB.DLL", same, "-.VE"));
  CHECK(wouldReplace("LIB.DLL", none, "-.V"));
  CHECK(wouldReplace("TEXT.DLL", same, "-.V"));
  SetTime("LIB.DLL", "1990-01-01 00:00:00");
  CHECK(wouldReplace("LIB.DLL", same, "-.V -N"));
}

TEST_CASE("an entry that cannot be decoded is refused before its file is touched") {
  const Site site({{"F", "mine"}, {"in\\F", Prose(100)}});
  for (const uint16_t method : {2, 9, 10, 11, 12, 99}) {
    site.Write("a.zip", samples::Zip({{.name = "F", .data = "entry", .method = method}}));
    const Hook hook(kAnswerYes);
    CHECK(Et4QUnZip("a.zip", "", "*.*", "-O") == kItemsSkipped);
    CHECK(hook.Messages() == Names{"F -3"});
  }
  REQUIRE(Zip("secret.zip", "in\\F", "-S'right one'") == kOk);
  const Hook hook(kAnswerYes);
  CHECK(Et4QUnZip("secret.zip", "", "*.*", "-O") == kItemsSkipped);
  CHECK(hook.Messages() == Names{"F -24"});
  CHECK(site.Read("F") == "mine");
  // One wrong password in 256 passes the check byte, and then fails on the CRC.
  CHECK(Test("secret.zip", "-S'wrong one'") == kItemsSkipped);
  CHECK(Test("secret.zip", "-S'right one'") == kOk);
}

TEST_CASE("damaged data is reported and kept, and never exceeds the declared size") {
  const std::string storedBlock = "\1" + U16(8) + U16(~8) + "12345678";
  const Site site(Files{{"a.zip", samples::Zip({{"BAD", "right", "wrong"},
                                                {"LONG", "1234", "12345678"},
                                                {"BOMB", "1234", storedBlock, 8},
                                                {"CUT", "12345678", "", 8},
                                                {"GOOD", "good"}})}});
  {
    const Hook hook;
    CHECK(Extract("a.zip", "out") == kItemsSkipped);
    CHECK(hook.Messages() == Names{"out\\BAD -25", "out\\LONG -25", "out\\BOMB -25", "out\\CUT -25"});
    CHECK(FilesIn("out") == Files{{"BAD", "wrong"}, {"LONG", "1234"}, {"BOMB", "1234"}, {"CUT", ""}, {"GOOD", "good"}});
  }
  CHECK(Test("a.zip") == kItemsSkipped);
  const Hook cancelling([](const CPrintRecord&) { return kAnswerCancel; });
  CHECK(Test("a.zip") == kAborted);
}

TEST_CASE("progress names the method and counts the bytes") {
  const Site site(Files{{"f", Prose(70000)}});
  for (const auto& [method, code] : {std::pair{"-ET", 0}, {"-ED2", 1}, {"-ED3", 2}, {"-ED1", 3}, {"-ED0", 4}}) {
    REQUIRE(Zip("a.zip", "f", method) == kOk);
    const Hook hook;
    CHECK(Test("a.zip") == kOk);
    CHECK(hook.records.front().itemDone == 0);
    CHECK(hook.records.back().itemDone == 70000);
    CHECK(hook.records.back().operation == Operation::Testing);
    CHECK(hook.records.back().methodCode == code);
  }
}

std::string labelSet;

BOOL WINAPI NoteLabel(const char* root, const char* label) {
  labelSet = root + std::string(label);
  return root[0] == 'C';
}

TEST_CASE("a stored label is restored only when asked for") {
  const Site site(Files{{"a.zip", samples::Zip({{.name = "BACKUP", .data = "", .attributes = 8}})}});
  const ImportPatch patch("SetVolumeLabelA", NoteLabel);
  CHECK(Extract("a.zip", "out") == kNothingToDo);
  CHECK(Extract("a.zip", "out", "-$") == kOk);
  CHECK(labelSet == "C:\\BACKUP");
  CHECK(Et4QUnZip("a.zip", "Q:\\", "*.*", "-$") == kItemsSkipped);
}

TEST_CASE("the built-in boxes answer what no hook does") {
  const Site site({{"a.zip", samples::Zip({{"SUB/BAD", "right", "wrong"},
                                           {.name = "ODD", .data = "", .method = 9},
                                           {.name = "SECRET", .data = "", .flags = 1},
                                           {"NUL", ""},
                                           {"MINE", "theirs"}})},
                   {"MINE", "mine"},
                   {"set.zip", samples::SpannedZip({{"A", Prose(200)}}, 100).front()},
                   {"last.zip", samples::SpannedZip({{"A", Prose(40)}}, 100).back()}});
  const Hook hook([](const CPrintRecord&) { return kAnswerNotHandled; });
  const ExpectBoxes boxes({IDOK, IDOK, IDOK, IDOK, IDYES, IDCANCEL});
  CHECK(Et4QUnZip("a.zip", "", "*.*", "-D") == kItemsSkipped);
  CHECK(site.Read("MINE") == "theirs");
  Et4CPrintHook(nullptr);
  CHECK(Test("a.zip") == kAborted);
  CHECK(Test("set.zip") == kAborted);
  CHECK(Test("last.zip") == kAborted);

  Names seen;
  for (const Box& box : boxes.Seen()) seen.push_back(box.title + "|" + box.text);
  CHECK(seen == Names{"UnZipping|SUB\\BAD: CRC mismatch. File may have error.",
                      "UnZipping|ODD: unknown compression method. Skipping file.",
                      "UnZipping|SECRET: wrong password. Skipping file.",
                      "UnZipping|NUL: access denied. Skipping file.",
                      "UnZipping|MINE: file already exists. Overwrite it?",
                      "Testing|SUB\\BAD: CRC mismatch. File may have error.",
                      "Indexing|Insert the last disk of the set.", "Indexing|Insert disk # 1"});
}

}  // namespace
}  // namespace archive::test
