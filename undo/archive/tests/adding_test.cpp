// Et4Zip and Et4ZipNewFileComment: which files go in, under which names, and what happens to them afterwards.
#include "support/path.h"
#include "support/system.h"
#include "undo/archive/formats/zip_records.h"
#include "undo/archive/tests/harness.h"
#include "undo/archive/tests/sample_archives.h"

namespace archive::test {
namespace {

using namespace std::string_literals;

// By name as it is stored.
std::map<std::string, CentralRecord> RecordsOf(const std::string& archive) {
  const std::string bytes = ReadTestFile(archive);
  std::map<std::string, CentralRecord> records;
  for (size_t at = 0; (at = bytes.find("PK\1\2", at)) != bytes.npos;) {
    CentralRecord record;
    at += bytes.copy(reinterpret_cast<char*>(&record.header), sizeof record.header, at);
    const auto take = [&](size_t count) { return bytes.substr(std::exchange(at, at + count), count); };
    record.name = take(record.header.fields.nameLength);
    record.extra = take(record.header.fields.extraLength);
    record.comment = take(record.header.commentLength);
    records[record.name] = record;
  }
  return records;
}

// The stored names of a new archive, sorted and separated by blanks; or the result, when that is a failure.
std::string Collected(const std::string& include, const std::string& switches, const char* exclude = nullptr) {
  const ScratchFolder folder;
  const int result = Zip(folder / "a.zip", include.c_str(), switches, exclude);
  if (result != kOk) return std::to_string(result);
  Names names;
  for (const auto& record : RecordsOf(folder / "a.zip")) names.push_back(record.first);
  return mw::Join(names, " ");
}

TEST_CASE("faulty switches are refused before anything happens") {
  const std::pair<std::string, int> cases[] = {
      {"-X", kBadSwitch},
      {"A", kBadSwitch},
      {"-", kBadSwitch},
      {"-.X", kBadSwitch},
      {"-E", kBadSwitch},
      {"-ED4", kBadSwitch},
      {"-J", kBadSwitch},
      {"-JHX", kBadSwitch},
      {"-WR", kBadSwitch},
      {"-S//", kBadSwitch},
      {"-S/open", kBadSwitch},
      {"-TX", kBadSwitch},
      {"-.Z", kBadSwitch},
      {"-$ -$", kSwitchConflict},
      {"-M -A+", kSwitchConflict},
      {"-K -O", kSwitchConflict},
      {"-F -D", kSwitchConflict},
      {"-D -U", kSwitchConflict},
      {"-U -F", kSwitchConflict},
      {"-TA13.13.98", kBadDate},
      {"-TB1.2", kBadDate},
      {"-TA1.1.2100", kBadDate},
      {"-S/a/ -S/b/", kSwitchConflict},
      {"-.Za -.Zb", kSwitchConflict},
      {"-A" + std::string(126, ' '), kTextTooLong},
      {"-A" + std::string(125, ' '), kOk},
      {"/f /u -.c -.Z\"a b\" -a+ -m", kOk},
  };
  for (const auto& [switches, result] : cases) {
    INFO(switches);
    const Site site(Files{{"a.txt", "a"}});
    CHECK(Zip("a.zip", "a.txt", switches) == result);
    CHECK(mw::PathExists("a.zip") == (result == kOk));
  }
  const Site site;
  CHECK(Zip("a.zip", nullptr) == kNoFilesNamed);
}

TEST_CASE("patterns, exclusions and switches choose the files and their stored names") {
  const Site site({{"data\\readme", ""},
                   {"data\\a.txt", ""},
                   {"data\\a.bak", ""},
                   {"data\\sub\\x.txt", ""},
                   {"data\\sub\\x.bak", ""},
                   {"data\\hidden", ""},
                   {"data\\system", ""},
                   {"my files\\a.txt", ""}});
  SetFileAttributesA("data\\hidden", FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesA("data\\system", FILE_ATTRIBUTE_SYSTEM);
  const struct {
    const char* include;
    const char* switches;
    const char* exclude;
    const char* names;
  } cases[] = {
      {"data\\*.*", "", nullptr, "A.BAK A.TXT README"},
      {"data/*.", "-WH", nullptr, "HIDDEN README"},
      {"data\\*.", "-WS", "", "README SYSTEM"},
      {"data\\a?.txt data\\?.b?k", "", nullptr, "A.BAK"},
      {"data\\*.TXT data\\a.* \"my files\\a.txt\"", "-P", nullptr, "A.BAK A.TXT"},
      {"data\\*.txt", "-R", nullptr, "A.TXT X.TXT"},
      {"data\\x.txt", "-R -P", nullptr, "SUB/X.TXT"},
      {"data\\*.*", "-R -P", "*.bak readme", "A.TXT SUB/ SUB/X.TXT"},
      {"data\\*.*", "-R", "data\\sub\\*.bak", "A.BAK A.TXT README X.TXT"},
      {"data\\*.*", "-R", "data\\*.bak", "A.TXT README X.TXT"},
      {".\\data\\*.*", "-N", "a.*", "DATA/README DATA/SUB/"},
      {"\"my files\\*.*\"", "-N -.LR", nullptr, "my files/a.txt"},
      {"missing\\*.* data\\readme", "", nullptr, "README"},
      {"missing\\*.*", "", nullptr, "-7"},
      {"missing\\*.*", "-.L", nullptr, "103"},
      {" ", "", nullptr, "-7"},
  };
  for (const auto& test : cases) {
    INFO(std::string(test.include), " ", std::string(test.switches));
    CHECK(Collected(test.include, test.switches, test.exclude) == test.names);
  }
  CHECK(Collected(site / "data\\a.txt", "-.D") == "C:A.TXT");
  CHECK(Collected(site / "data\\x.txt", "-.D -R -P") == "C:/SUB/X.TXT");
  CHECK(Collected("my files\\a.txt\0in\\b.txt"s, "-.#") == "IN/B.TXT");
  CHECK(Collected("my files\\a.txt\0"s, "-.#") == "A.TXT");
  CHECK(Collected("data\\*.txt\0"s, "-.#") == "-7");
}

TEST_CASE("dates are read in the country's order and choose the files") {
  const Site site({{"12", ""}, {"13", ""}, {"14", ""}, {"now", ""}});
  SetTime("12", "1998-01-12 23:59:58");
  SetTime("13", "1998-01-13 00:00:00");
  SetTime("14", "1998-01-14 12:00:00");
  const struct {
    const char* order;
    const char* switches;
    const char* names;
  } cases[] = {
      {"1", "-TA13.01.98", "13 14 NOW"},
      {"2", "-TA980113", "13 14 NOW"},
      {"2", "-TB19980113", "12"},
      {"0", "-TA1/13/1998 -TB01141998", "13"},
      {"0", "-TA1-14-98 -TB1-13-98", "12 14 NOW"},
      {"0", "-TB2/29/00", "12 13 14"},
      {"3", "-TA980113", "-22"},
  };
  for (const auto& test : cases) {
    INFO(std::string(test.switches));
    WriteProfileStringA("intl", "iDate", test.order);
    CHECK(Collected("*.*", test.switches) == test.names);
  }
  WriteProfileStringA("intl", "iDate", "0");
  CHECK(Collected("1?", "-TA") == "-7");
  CHECK(Collected("1?", "-TB") == "12 13 14");
}

TEST_CASE("an entry says how its file was stored") {
  const Site site({{"five", "abc\r\n"}, {"six", std::string(6, '\0')}, {"noise", Noise(900)}, {"old", ""}});
  SetTime("old", "1979-12-31 23:59:58");
  SetFileAttributesA("five", FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA("six", FILE_ATTRIBUTE_HIDDEN);
  REQUIRE(Zip("a.zip", "*.", "-ED1 -WH -JH") == kOk);
  auto records = RecordsOf("a.zip");
  const auto summary = [&](const char* name) {
    const CentralHeader& header = records[name].header;
    return mw::Format("version %d flags %d method %d text %d attributes %x", header.fields.versionNeeded,
                      header.fields.flags, header.fields.method, header.internalAttributes, header.externalAttributes);
  };
  CHECK(summary("FIVE") == "version 10 flags 0 method 0 text 1 attributes 21");
  CHECK(summary("SIX") == "version 20 flags 4 method 8 text 0 attributes 20");
  CHECK(summary("NOISE") == "version 10 flags 0 method 0 text 0 attributes 20");
  CHECK(records["OLD"].Time().date == 0);
  CHECK(Extract("a.zip", "out") == kOk);
  CHECK(TimeOf("out\\OLD") == "1980-01-01 23:59:58");

  CHECK(Collected("old", "-EC") == "OLD");
  CHECK(Collected("five", "-EC") == "-3");
}

TEST_CASE("long names go into a block or stand as they are, and survive an update") {
  const std::string name = "Long Folder\\A long name.text";
  const Site site({{name, "first"}, {"b.txt", "b"}});
  REQUIRE(Zip("block.zip", "*.text", "-.L -R -P") == kOk);
  const CentralRecord record = RecordsOf("block.zip").begin()->second;
  CHECK(site.Read(record.name) == "first");
  CHECK(record.name.find(' ') == std::string::npos);
  CHECK(record.extra == "TH" + samples::U16(name.size() + 2) + "CpLong Folder/A long name.text");

  site.Write(name, "second");
  CHECK(Archive("block.zip", kOpenUpdate | kOpenLongNames).Zip("*.text b.txt", "-R -P") == kOk);
  CHECK(Zip("block.zip", "b.txt", "-.L -D") == kOk);
  CHECK(Contents("block.zip", "-.L") == Files{{name, "second"}});
  CHECK(List("block.zip") == Names{mw::ReplaceAll(record.name, "/", "\\")});
  CHECK(Collected("*.tex", "-R") == mw::FileNameOf(record.name));
}

TEST_CASE("a name with accented letters survives add, list, update and extract") {
  const std::string name = "Cr\xE8me br\xFBl\xE9.txt";
  const Site site({{name, "first"}, {"b.txt", "b"}, {"\x80 sign.txt", "euro"}});
  REQUIRE(Zip("a.zip", "C*.txt", "-.LR") == kOk);
  CHECK(RecordsOf("a.zip").contains("Cr\x8Ame br\x96l\x82.txt"));
  CHECK(Zip("a.zip", "b.txt") == kOk);
  site.Write(name, "second");
  CHECK(Zip("a.zip", "C*.txt", "-.LR") == kOk);
  CHECK(List("a.zip") == Names{name, "B.TXT"});
  CHECK(Contents("a.zip") == Files{{name, "second"}, {"B.TXT", "b"}});

  // Upper case stops at the letters whose capital the OEM code page lacks.
  CHECK(Collected("b.txt\0"s + name, "-.#") == "CR\x8AME BR\x96L\x90.TXT");
  // What the OEM code page cannot spell at all goes by its short name.
  CHECK(Zip("euro.zip", "*sign.txt", "-.LR") == kOk);
  CHECK(Contents("euro.zip").begin()->second == "euro");
}

TEST_CASE("freshen, update and the question decide which entries are replaced") {
  const samples::Entries old = {{"NEWER", "old"}, {"SAME", "old"}};
  const Site site({{"NEWER", "new"}, {"SAME", "new"}, {"ADDED", "new"}});
  SetTime("SAME", "1998-05-17 12:30:20");
  const struct {
    const char* switches;
    int16_t answer;
    size_t questions;
    Files result;
  } cases[] = {
      {"", kAnswerNo, 0, {{"NEWER", "new"}, {"SAME", "new"}, {"ADDED", "new"}}},
      {"-U -.Q", kAnswerNo, 0, {{"NEWER", "new"}, {"SAME", "old"}, {"ADDED", "new"}}},
      {"-F", kAnswerNo, 0, {{"NEWER", "new"}, {"SAME", "old"}}},
      {"-.Q", kAnswerNo, 2, {{"NEWER", "old"}, {"SAME", "old"}, {"ADDED", "new"}}},
      {"-.Q", kAnswerYesToAll, 1, {{"NEWER", "new"}, {"SAME", "new"}, {"ADDED", "new"}}},
      {"-.Q", kAnswerCancel, 1, {{"NEWER", "old"}, {"SAME", "old"}}},
  };
  for (const auto& test : cases) {
    INFO(std::string(test.switches), " answered ", test.answer);
    site.Write("a.zip", samples::Zip(old));
    const Hook hook(test.answer);
    CHECK(Zip("a.zip", "*.", test.switches) == (test.answer == kAnswerCancel ? kAborted : kOk));
    CHECK(hook.Messages().size() == test.questions);
    CHECK(Contents("a.zip") == test.result);
  }
  CHECK(Zip("new.zip", "*.", "-F") == kNothingToDo);

  CHECK(Zip("a.zip", "*.", "-U -M") == kOk);
  CHECK(NamesOf(FilesIn(".")) == Names{"SAME", "a.zip"});
}

TEST_CASE("moving empties the folder but for the archive itself, and takes read-only files only when told to") {
  const Files files = {{"00001", Prose(9000)}, {"00002", "locked"}, {"VSUNDO.HDR", "header"}};
  const Site site(files);
  SetFileAttributesA("00002", FILE_ATTRIBUTE_READONLY);
  CHECK(Zip("the undo archive.zip", "*.*", "-M") == kOk);
  CHECK(NamesOf(FilesIn(".")) == Names{"00002", "the undo archive.zip"});
  CHECK(Zip("the undo archive.zip", "*.*", "-.R") == kOk);
  CHECK(mw::PathExists("00002"));
  CHECK(Zip("the undo archive.zip", (site / "*.*").c_str(), "-A -.R -M") == kOk);
  CHECK(NamesOf(FilesIn(".")) == Names{"the undo archive.zip"});
  CHECK(Contents("the undo archive.zip") == files);
}

// Wine gives every file the archive attribute, so these stand between the engine and the system.
std::map<std::string, DWORD> attributesSet;

BOOL WINAPI NoteAttributes(const char* path, DWORD attributes) {
  attributesSet[path] = attributes;
  return TRUE;
}

BOOL WINAPI FindAsBackedUp(HANDLE search, WIN32_FIND_DATAA* found) {
  const BOOL result = mw::SystemCall<decltype(FindNextFileA)>("kernel32.dll", "FindNextFileA")(search, found);
  if (result && found->cFileName == "saved"s) found->dwFileAttributes = FILE_ATTRIBUTE_COMPRESSED;
  return result;
}

TEST_CASE("the archive attribute chooses files and is cleared afterwards") {
  const Site site({{"changed", ""}, {"saved", ""}});
  SetFileAttributesA("changed", FILE_ATTRIBUTE_READONLY);
  const ScratchFolder folder;
  const ImportPatch find("FindNextFileA", FindAsBackedUp);
  const ImportPatch set("SetFileAttributesA", NoteAttributes);
  CHECK(Collected("*", "") == "CHANGED SAVED");
  CHECK(Collected("*", "-I-") == "CHANGED");
  CHECK(attributesSet.empty());
  for (const char* switches : {"-I", "-A+"}) {
    CHECK(Zip(folder / "a.zip", "changed", switches) == kOk);
    CHECK((std::exchange(attributesSet, {}) == std::map<std::string, DWORD>{{"changed", FILE_ATTRIBUTE_READONLY}}));
  }
}

TEST_CASE("the archive file keeps its date or takes that of its newest entry") {
  const Site site({{"a.zip", samples::Zip({{"OLD", ""}})}, {"later", ""}});
  SetTime("later", "1999-09-09 09:09:08");
  SetTime("a.zip", "1990-01-01 00:00:00");
  const auto timeAfter = [](const char* include, const char* switches) {
    CHECK(Zip("a.zip", include, switches) == kOk);
    return TimeOf("a.zip");
  };
  CHECK(timeAfter("later", "-K") == "1990-01-01 00:00:00");
  CHECK(timeAfter(nullptr, "-O") == "1999-09-09 09:09:08");
  CHECK(timeAfter("later", "-D -O") == "1998-05-17 12:30:20");
  CHECK(timeAfter("later", "-O") == "1999-09-09 09:09:08");
  CHECK(timeAfter("later", "") > "2000");
}

TEST_CASE("deleting matches in subfolders and can leave an archive of only its comment") {
  const Site site({{"a.zip", samples::Zip({{"A.TXT", ""}, {"SUB/A.TXT", ""}, {"SUB/B.TXT", ""}}, "about")}});
  {
    Archive archive("a.zip");
    CHECK(archive.Zip("*.bak", "-D") == kNothingToDo);
    CHECK(archive.Zip("", "-D") == kNothingToDo);
    const Hook hook;
    CHECK(archive.Zip("*.txt", "-D", "b.*") == kOk);
    REQUIRE(hook.records.size() == 2);
    CHECK(hook.records[1].itemName == "SUB\\A.TXT"s);
    CHECK(archive.Zip("sub\\", "-D") == kOk);
  }
  CHECK(site.Read("a.zip") == samples::Zip({}, "about"));
  site.Write("new", "new");
  CHECK(Zip("a.zip", "new") == kOk);
  CHECK(site.Read("a.zip").ends_with("about"));
}

TEST_CASE("comments are set on the named entries and removed again") {
  const std::string plain = samples::Zip({{"A.TXT", "a"}, {"SUB/A.TXT", "b"}, {"C D", "c"}});
  const Site site(Files{{"a.zip", plain}});
  CHECK(Archive("a.zip").Comment("a.txt \"c d\"", "caf\xE9") == kOk);
  auto records = RecordsOf("a.zip");
  CHECK(Names{records["A.TXT"].comment, records["SUB/A.TXT"].comment, records["C D"].comment} ==
        Names{"caf\x82", "", "caf\x82"});
  CHECK(Archive("a.zip").Comment("*.*", std::string(8192, 'c').c_str()) == kTextTooLong);
  CHECK(Archive("a.zip").Comment(" ", "c") == kNothingToDo);
  CHECK(Archive("a.zip", kOpenRead).Comment("*.*", "c") == kWrongOpenMode);
  CHECK(Archive("new.zip").Comment("*.*", "c") == kFileNotFound);
  CHECK(Archive("a.zip").Comment("*.*", nullptr) == kOk);
  CHECK(site.Read("a.zip") == plain);
}

TEST_CASE("the volume label replaces the one that was stored") {
  const Site site({{"a.zip", samples::Zip({{.name = "FORMER", .data = "", .attributes = 8}})}, {"b", ""}});
  const Floppy floppy;
  floppy.Insert("BACKUP", {});
  CHECK(Zip("a.zip", "b", "-$a") == kOk);
  auto records = RecordsOf("a.zip");
  CHECK(records.size() == 2);
  CHECK(records["BACKUP"].DosAttributes() == 8);
}

TEST_CASE("progress counts the bytes of the file and of the whole operation") {
  const Site site({{"a", Prose(70000)}, {"b", Prose(30000)}});
  Names reports;
  const Hook hook([&](const CPrintRecord& record) {
    ExtendedCPrintInfo info{};
    CHECK(Et4ExtendedCPrintInfo(20, &info) == 12);
    reports.push_back(mw::Format("%s %u/%u %u/%u", record.itemName, record.itemDone, record.itemSize, info.bytesDone,
                                 info.bytesInAll));
    return kAnswerCancel;
  });
  CHECK(Zip("x", "a b a") == kOk);
  CHECK(reports == Names{"A 0/70000 0/100000", "A 65520/70000 65520/100000", "A 70000/70000 70000/100000",
                         "B 0/30000 70000/100000", "B 30000/30000 100000/100000"});
  const CPrintRecord& last = hook.records.back();
  CHECK(last.archiveName == site / "x.ZIP");
  CHECK(last.operation == Operation::Zipping);
  CHECK(last.methodCode == 3);
  CHECK(last.packedSize == RecordsOf("x.zip")["B"].header.fields.compressedSize + 0);
}

}  // namespace
}  // namespace archive::test
