// Opening and closing, and the kinds of archive that only a sample writer makes.
#include "support/path.h"
#include "undo/archive/codecs/tests/legacy_writers.h"
#include "undo/archive/tests/harness.h"
#include "undo/archive/tests/sample_archives.h"

namespace archive::test {
namespace {

using samples::U16;
using samples::U32;

const samples::Entries kTwo = {{"A.TXT", Prose(150)}, {"B.TXT", Prose(260)}};
const Files kTwoFiles = {{"A.TXT", Prose(150)}, {"B.TXT", Prose(260)}};

std::string Patched(std::string bytes, size_t offset, const std::string& patch) {
  return bytes.replace(offset, patch.size(), patch);
}

TEST_CASE("opening answers by name, mode and kind") {
  const Site site({{"a.zip", samples::Zip(kTwo)},
                   {"short.tar", "ten bytes!"},
                   {"text.zip", Prose(400)},
                   {"program.exe", "MZ" + Prose(400)},
                   {"packed.exe", Patched("MZ" + Prose(400), 30, "PKLITE")},
                   {"newer.cat", Patched(samples::Catalog(1, kTwo, 1000)[0], 4, U16(4))},
                   {"a.cab", samples::Cabinet(kTwo)},
                   {"a.tar", samples::Tar(kTwo)}});
  const struct {
    const char* name;
    int32_t mode;
    int result;
  } cases[] = {
      {nullptr, kOpenRead, kFileNotFound},
      {" \t", kOpenOrCreate, kFileNotFound},
      {"a*.zip", kOpenOrCreate, kFileNotFound},
      {"missing", kOpenRead, kFileNotFound},
      {"missing", kOpenUpdate, kFileNotFound},
      {"missing", kOpenOrCreate, kOk},
      {"no\\folder", kOpenCreate, kAccessDenied},
      {"  a", kOpenUpdate, kOk},
      {"a.zip", 4, kWrongOpenMode},
      {"short.tar", kOpenRead, kUnknownKind},
      {"text.zip", kOpenOrCreate, kUnknownKind},
      {"program.exe", kOpenRead, kUnknownKind},
      {"packed.exe", kOpenRead, kOk},
      {"packed.exe", kOpenUpdate, kNotForThisKind},
      {"newer.cat", kOpenRead, kUnknownKind},
      {"a.cab", kOpenUpdate, kNotForThisKind},
      {"a.cab", kOpenOrCreate, kOk},
  };
  const Files before = FilesIn(".");
  for (const auto& test : cases) {
    INFO(std::string(mw::TextOf(test.name)), " in mode ", test.mode);
    CHECK(OpenResult(test.name, test.mode) == test.result);
  }
  CHECK(Archive("a.tar", kOpenUpdate).Zip("text.zip") == kDamaged);
  CHECK(Zip("a.tar", "text.zip") == kWrongOpenMode);
  CHECK(FilesIn(".") == before);

  CHECK(Zip("short.tar", "a.cab") == kOk);
  CHECK(List("short.tar") == Names{"A.CAB"});
  SetFileAttributesA("a.zip", FILE_ATTRIBUTE_READONLY);
  CHECK(Zip("a.zip", "a.cab") == kWrongOpenMode);
}

TEST_CASE("each open has a handle of its own, and a closed one is refused") {
  const Site site({{"a.zip", samples::Zip(kTwo)}});
  Archive first("a.zip", kOpenRead);
  Archive second("a.zip", kOpenRead);
  CHECK(OpenResult("a.zip", kOpenUpdate) == kAccessDenied);
  Et4ZipClose(&first.handle);
  CHECK(first.UnZip("", "-T") == kBadHandle);
  CHECK(first.Zip("*.*") == kBadHandle);
  CHECK(second.UnZip("", "-T") == kOk);
  Et4ZipClose(&second.handle);

  const Archive shared("a.zip", kOpenUpdate | kOpenShared);
  CHECK(OpenResult("a.zip", kOpenRead | kOpenShared) == kOk);
}

TEST_CASE("the formats without a decoder are listed, and their entries refused before a file is touched") {
  samples::Entries withOmitted = kTwo;
  withOmitted.insert(withOmitted.begin(), {.name = "GONE.TXT", .data = "", .flags = 1});
  const Site site({{"a.lzh", samples::Lha(kTwo)},
                   {"a.arj", samples::Arj(kTwo)},
                   {"a.zoo", samples::Zoo(withOmitted)},
                   {"a.arc", samples::Arc(kTwo)},
                   {"a.cab", samples::Cabinet(withOmitted)},
                   {"whole.cab", samples::Cabinet(kTwo)},
                   {"folder.lzh", samples::Lha({{"SUB/C.TXT", "c"}, {"D.TXT", "d"}})},
                   {"out\\A.TXT", "mine"}});
  site.Host("for f in a.lzh folder.lzh a.arj whole.cab; do 7z t $f; done");
  for (const char* name : {"a.lzh", "a.arj", "a.zoo", "a.arc", "a.cab"}) {
    INFO(std::string(name));
    ExtendedCPrintInfo info{};
    const Hook hook(kAnswerYes);
    CHECK(Extract(name, "out", "-O") == kItemsSkipped);
    REQUIRE(hook.Messages() == Names{"out\\A.TXT -3", "out\\B.TXT -3"});
    CHECK(hook.records.back().itemSize == 260);
    Et4ExtendedCPrintInfo(sizeof info, &info);
    CHECK((DWORD{info.dosDate} << 16 | info.dosTime) == (DWORD{samples::kDate} << 16 | samples::kTime));
    CHECK(FilesIn("out") == Files{{"A.TXT", "mine"}});
  }
  CHECK(List("folder.lzh") == Names{"SUB\\C.TXT", "D.TXT"});
}

TEST_CASE("damaged headers end with their codes") {
  const std::string zip = samples::Zip(kTwo);
  const size_t directory = zip.find("PK\1\2");
  const std::string longName(260, 'n');
  const struct {
    const char* name;
    std::string bytes;
    int result;
  } cases[] = {
      {"no_end.zip", zip.substr(0, zip.size() - 1), kDamaged},
      {"bad_record.zip", Patched(zip, directory, "junk"), kDamaged},
      {"bad_offset.zip", Patched(zip, directory + 42, U32(100000)), kReadFailed},
      {"bad_size.zip", Patched(zip, directory + 20, U32(100000)), kReadFailed},
      {"no_local.zip", Patched(zip, directory + 42, U32(5)), kItemsSkipped},
      {"no_entries.zip", samples::Zip({}, "only a comment"), kNothingToDo},
      {"empty.zip", "", kDamaged},
      {"empty.sqs", "", kDamaged},
      {"sound.sqs", samples::ShortEndZip(50, 18), kDamaged},
      {"newer.sqs", samples::ShortEndZip(51, 18), kDamagedShortEndRecord},
      {"second.lzh", samples::Lha(kTwo).replace(samples::Lha(kTwo).rfind("-lh"), 3, "-lz"), kDamaged},
      {"cut.arj", samples::Arj(kTwo).substr(0, 70), kReadFailed},
      {"long.arj", samples::Arj({{longName, ""}}), kTextTooLong},
      {"circle.zoo", Patched(samples::Zoo(kTwo), 34 + 6, U32(34)), kDamaged},
      {"long.cab", samples::Cabinet({{longName, ""}}), kTextTooLong},
      {"cut.tar", samples::Tar(kTwo).substr(0, 1200), kAccessDenied},
      {"huge.tar", Patched(samples::Tar(kTwo), 124, "77777777777"), kDamaged},
      {"huge256.tar", Patched(samples::Tar(kTwo), 124, "\x80" + std::string(6, '\0') + "\x02" + std::string(4, '\0')),
       kDamaged},
      {"encrypted.gz", samples::Gzip({.name = "a", .data = "a", .flags = 0x20}), kNotForThisKind},
      {"long.gz", samples::Gzip({longName, ""}), kTextTooLong},
      {"cut.gz", samples::Gzip({"a", ""}).substr(0, 14), kReadFailed},
      {"bad.Z", "\x1F\x9D\x90\x61\xFE\xFF", kItemsSkipped},
      {"cut.cat", samples::Catalog(1, kTwo, 1000)[0].substr(0, 40), kReadFailed},
  };
  const Site site;
  for (const auto& test : cases) {
    INFO(std::string(test.name));
    CHECK(Test(site.Write(test.name, test.bytes)) == test.result);
  }
  // A name too long for a path is no damage: its entry is tested, and only its extraction is refused.
  site.Write("long.zip", samples::Zip({{longName + "n", "x"}, {"SHORT", "y"}}));
  CHECK(Test("long.zip") == kOk);
  CHECK(Extract("long.zip", "out") == kItemsSkipped);
  CHECK(FilesIn("out") == Files{{"SHORT", "y"}});
}

// A record of a pax header: its length counts itself.
std::string Pax(const std::string& key, const std::string& value) {
  const std::string rest = " " + key + "=" + value + "\n";
  size_t length = rest.size();
  while (std::to_string(length).size() + rest.size() != length) length = std::to_string(length).size() + rest.size();
  return std::to_string(length) + rest;
}

// A size field in GNU's base-256 form, which holds any 64-bit number.
std::string Base256(uint64_t value) {
  std::string field = "\x80" + std::string(3, '\0');
  for (int shift = 56; shift >= 0; shift -= 8) field += static_cast<char>(value >> shift);
  return field;
}

TEST_CASE("a tar header whose data would wrap around or reach past the end is damaged, whatever its type") {
  // Rounded up to a block, the first two lead back to the header itself and to the one before it, and the third wraps
  // to nothing. A header that leads back could list its entries for ever, into a work file that fills the drive.
  const std::pair<const char*, std::string> sizes[] = {
      {"the header itself", Base256(0 - uint64_t{512})},
      {"the header before", Base256(0 - uint64_t{1536})},
      {"zero", Base256(0 - uint64_t{1})},
      {"past the end", Base256(3000)},
      {"past the end in octal", "00000005670"},
  };
  const Site site;
  const SmallDrive drive('F', 256);
  const std::string temp = mw::TempFolder();
  SetEnvironmentVariableA("TMP", "F:\\");
  for (const char type : {'0', '5', '1', 'S', 'x', 'g', 'V', 'L', 'K'}) {
    for (const auto& [leadingTo, size] : sizes) {
      INFO("type ", std::string(1, type), ", a size leading to ", std::string(leadingTo));
      const std::string tar =
          samples::Tar({{"A.TXT", Prose(100)}, {.name = "B", .data = "", .method = static_cast<uint16_t>(type)}});
      CHECK(Test(site.Write("a.tar", Patched(tar, 1024 + 124, size))) == kDamaged);
    }
  }
  // What a pax header says of the entry's size counts the same.
  const std::string paxSized = samples::Tar({{.name = "x", .data = Pax("size", "3000"), .method = 'x'}, {"B", "b"}});
  CHECK(Test(site.Write("pax.tar", paxSized)) == kDamaged);
  SetEnvironmentVariableA("TMP", temp.c_str());
  CHECK(FilesIn("F:\\").empty());
}

TEST_CASE("a pax header holds for the next entry, a global one until another names the same field") {
  std::string tar = samples::Tar({{.name = "g", .data = Pax("path", "ONE.TXT"), .method = 'g'},
                                  {"a", "1"},
                                  {.name = "x", .data = Pax("size", "3") + Pax("path", "TWO.TXT"), .method = 'x'},
                                  {"b", "222"},
                                  {.name = "x", .data = Pax("path", ""), .method = 'x'},
                                  {"three.txt", "3"},
                                  {.name = "g", .data = Pax("comment", "c") + Pax("path", "FOUR.TXT"), .method = 'g'},
                                  {"d", "4"},
                                  {.name = "L", .data = "FIVE.TXT" + std::string(1, '\0'), .method = 'L'},
                                  {"e", "5"}});
  // Each entry takes two blocks. The size in the pax header is the one that holds.
  constexpr size_t kSecondEntry = 3 * 1024;
  tar.replace(kSecondEntry + 124, 11, "00000000000");
  tar.replace(kSecondEntry + 148, 8, std::string(8, ' '));
  int sum = 0;
  for (const char byte : tar.substr(kSecondEntry, 512)) sum += static_cast<unsigned char>(byte);
  tar.replace(kSecondEntry + 148, 7, mw::Format("%06o", sum) + '\0');
  const Site site({{"a.tar", tar}});
  site.Host("bsdtar -xf a.tar -C $(mktemp -d)");
  CHECK(Contents("a.tar") ==
        Files{{"ONE.TXT", "1"}, {"TWO.TXT", "222"}, {"three.txt", "3"}, {"FOUR.TXT", "4"}, {"FIVE.TXT", "5"}});
}

TEST_CASE("programs, catalogs, a set of one disk and gzip with every field are read") {
  const Site site({{"setup.exe", samples::Zip(kTwo, "", "MZ" + Prose(600))},
                   {"one.zip", samples::SpannedZip(kTwo, 9000)[0]},
                   {"v1.cat", samples::Catalog(1, kTwo, 9000)[0]},
                   {"v3.cat", samples::Catalog(3, kTwo, 9000)[0]},
                   {"bare.dir", samples::BareDirectory(kTwo)},
                   {"all.gz", samples::Gzip({.name = "n.txt", .data = "x", .extra = "AB" + U16(0), .comment = "c"})}});
  site.Host("unzip -t setup.exe; unzip -t one.zip; gzip -t all.gz");
  for (const char* name : {"setup.exe", "one.zip", "v1.cat", "v3.cat"}) CHECK(Contents(name) == kTwoFiles);
  CHECK(Contents("all.gz") == Files{{"n.txt", "x"}});
  CHECK(List("bare.dir") == Names{"A.TXT", "B.TXT"});
  CHECK(Test("bare.dir") == kItemsSkipped);

  Archive catalog("v1.cat");
  CHECK(catalog.Zip("*.*", "-D") == kNotForThisKind);
  CHECK(catalog.Zip(nullptr, "-O") == kNotForThisKind);
  CHECK(catalog.Comment("*.*", "c") == kNotForThisKind);
}

TEST_CASE("shrunk and imploded entries are decoded") {
  const std::string text = Prose(150000);
  samples::Entries entries = {{"S", text, Shrink(text), 1}};
  Files expected = {{"S", text}};
  for (const int options : {0, 1, 2, 3}) {
    const std::string name = mw::Format("I%d", options);
    entries.push_back({name, text, Implode(text, options & 1, options & 2), 6, ImplodeFlags(options & 1, options & 2)});
    expected[name] = text;
  }
  const Site site({{"old.zip", samples::Zip(entries)}});
  site.Host("unzip -t old.zip");
  CHECK(Contents("old.zip") == expected);
}

TEST_CASE("a catalog set goes on in its numbered parts, and a missing part is not created") {
  const std::vector<std::string> parts = samples::Catalog(2, kTwo, 170);
  REQUIRE(parts.size() == 3);
  const Site site({{"set.001", parts[0]}, {"set.002", parts[1]}});
  Archive set("set.001");
  CHECK(set.UnZip("", "-T") == kAccessDenied);
  CHECK(NamesOf(FilesIn(".")) == Names{"set.001", "set.002"});

  site.Write("set.003", parts[2]);
  mw::CreateFolders("out");
  CHECK(set.UnZip("out") == kOk);
  CHECK(FilesIn("out") == kTwoFiles);
}

TEST_CASE("a catalog set of the third version takes a disk only by its label") {
  const std::vector<std::string> parts = samples::Catalog(3, kTwo, 170);
  REQUIRE(parts.size() == 3);
  const Site site;
  const Floppy floppy;
  const auto insert = [&](size_t disk) {
    floppy.Insert(mw::Format("PKBACK# %03u", disk), {{"set.cat", parts[disk - 1]}});
  };
  insert(1);
  bool erred = false;
  const Hook hook([&](const CPrintRecord& record) {
    if (record.kind != RecordKind::Question) return kAnswerOk;
    if (record.diskNumber > parts.size()) return kAnswerCancel;
    insert(record.diskNumber == 2 && !std::exchange(erred, true) ? 3 : record.diskNumber);
    return kAnswerOk;
  });
  CHECK(Contents("A:\\set.cat") == kTwoFiles);
  CHECK(hook.Messages() == Names{"disk 2", "disk 2", "disk 3"});
}

TEST_CASE("a set that another archiver has split extracts byte for byte") {
  const Files files = {{"a", Noise(100000)}, {"b", Noise(50000)}};
  const Site site(files);
  site.Host("zip -q -s 64k set.zip a b");
  const Floppy floppy;
  const auto insert = [&](int disk) {
    const std::string part = disk == 3 ? "set.zip" : mw::Format("set.z%02d", disk);
    floppy.Insert(mw::Format("PKBACK# %03d", disk), {{"set.zip", site.Read(part)}});
  };
  insert(3);
  const Hook hook([&](const CPrintRecord& record) {
    if (record.kind == RecordKind::Question) insert(record.diskNumber);
    return kAnswerOk;
  });
  CHECK(Contents("A:\\set.zip") == files);
}

TEST_CASE("a spanned set asks for each disk until the right one is in the drive") {
  // The second entry and the directory both cross from one disk to the next.
  const std::vector<std::string> disks = samples::SpannedZip(kTwo, 270);
  REQUIRE(disks.size() == 3);
  const Site site;
  const Floppy floppy;
  const auto insert = [&](size_t disk) {
    floppy.Insert(mw::Format("PKBACK# %03u", disk), {{"set.zip", disks[disk - 1]}});
  };

  SUBCASE("with a user who once takes the wrong disk") {
    insert(1);
    bool erred = false;
    const Hook hook([&](const CPrintRecord& record) {
      if (record.kind != RecordKind::Question) return kAnswerOk;
      const size_t wanted = record.code == kAskInsertLastDisk ? 3 : record.diskNumber;
      insert(wanted == 1 && !std::exchange(erred, true) ? 2 : wanted);
      return kAnswerOk;
    });
    CHECK(Contents("A:\\set.zip") == kTwoFiles);
    CHECK(hook.Messages() == Names{"last disk", "disk 2", "disk 3", "disk 1", "disk 1", "disk 2"});
    CHECK(hook.records.front().operation == Operation::Indexing);
  }
  SUBCASE("with records off") {
    insert(1);
    CHECK(OpenResult("A:\\set.zip", kOpenRead) == kAborted);
  }
  SUBCASE("with a disk that has the label but not the file") {
    insert(1);
    int questions = 0;
    const Hook hook([&](const CPrintRecord&) {
      floppy.Insert("PKBACK# 003", {});
      return ++questions == 1 ? kAnswerOk : kAnswerCancel;
    });
    CHECK(OpenResult("A:\\set.zip", kOpenRead) == kAccessDenied);
    CHECK(!mw::PathExists("A:\\set.zip"));
  }
  SUBCASE("with a user who cancels, after which the archive can still be closed") {
    insert(3);
    const Hook hook([&](const CPrintRecord& record) {
      insert(record.diskNumber);
      return record.operation == Operation::Indexing ? kAnswerOk : kAnswerCancel;
    });
    CHECK(Test("A:\\set.zip") == kAborted);
  }
}

}  // namespace
}  // namespace archive::test
