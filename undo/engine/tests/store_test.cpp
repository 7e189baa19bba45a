// The difference-file store, through its exports.
#include <algorithm>
#include <cstring>

#include "support/file.h"
#include "undo/engine/store/dif_image.h"
#include "undo/engine/tests/dif_test_kit.h"

using namespace mw::test;
using namespace undo::test;

namespace {

DifRecord Entry(DWORD state, const char* section, const char* name, const char* before, const char* after) {
  DifRecord record = Record(state, kEntry, "C:\\a.ini", name, section);
  mw::CopyText(record.oldData.entry.text, before);
  mw::CopyText(record.newData.entry.text, after);
  return record;
}

DifRecord ValueRecord(DWORD state, const char* key, const char* name, std::string_view before, std::string_view after,
                      DWORD type = REG_SZ) {
  DifRecord record = Record(state, kValue, key, name);
  record.oldData.value = Value(type, before);
  record.newData.value = Value(type, after);
  return record;
}

void FillWithEveryKind(Dif& dif) {
  dif.Add(Entry(kModified, "s", "e", "1", "2"));
  dif.Add(ValueRecord(kAdded, "HKCU\\K", "b", "", "text"));
  dif.Add(ValueRecord(kModified, "HKCU\\K", "", "abcd", "dcba", REG_DWORD));
  dif.Add(Record(kDeleted, kKey, "HKCR\\text/html"));
  dif.Add(Record(kAdded, kFolder, "C:\\A\\Sub"));
  dif.Add(Record(kAdded, kFolder, "C:\\A\\"));
  dif.Add(Record(kAdded, kFile, "C:\\A\\Z.txt"));
  dif.Add(Record(kDeleted, kFile, "c:\\a\\y.txt"));
  dif.Add(Record(kAdded, kFile, "C:\\AB\\x"));
  dif.Add(Record(kModified, kFile, "C:\\root.txt"));
}

}  // namespace

TEST_CASE("the store's exports keep the ordinals by which the change-monitor client imports them") {
  CheckOrdinals("dlundo.dll", 300,
                {"MAKEDIF_CreateFile", "MAKEDIF_OpenFile", "MAKEDIF_SaveFile", "MAKEDIF_CloseFile", "MAKEDIF_GetHeader",
                 nullptr, "MAKEDIF_FindFirst", "MAKEDIF_FindNext", "MAKEDIF_FindClose", "MAKEDIF_AddRecord"});
}

TEST_CASE("a new file is 280 scrambled bytes, and opens with no room to spare") {
  const ScratchFolder folder;
  CHECK(MAKEDIF_CreateFile(0x10000, 1) == nullptr);
  REQUIRE(Dif().Save(folder / "new.dif") == MAKEDIF_OK);
  CHECK(folder.Read("new.dif").size() == 280);
  CHECK(folder.Read("new.dif").find("Dynalith") == std::string::npos);

  const Dif opened(folder / "new.dif");
  REQUIRE(opened.handle);
  const undo::DifHeader& header = reinterpret_cast<undo::DifHeader*>(opened.handle)[-1];
  CHECK(std::string(header.signature) == "Dynalith Revoco File");
  CHECK(header.capacity == 232);
  CHECK(opened.Header().version == 1);
  CHECK(opened.Header().creationTime.dwHighDateTime != 0);
}

TEST_CASE("records of every kind come back in the order of the trees") {
  const ScratchFolder folder;
  Dif dif;
  FillWithEveryKind(dif);
  REQUIRE(dif.Save(folder / "all.dif") == MAKEDIF_OK);
  CHECK(Dif(folder / "all.dif").List() ==
        Lines{"*C:\\root.txt", "+C:\\A", "-C:\\A\\y.txt", "+C:\\A\\Z.txt", "+C:\\A\\Sub", "+C:\\AB\\x",
              "*HKEY_USERS\\.Default\\K :abcd>dcba", "+HKEY_USERS\\.Default\\K b:>text",
              "-HKEY_LOCAL_MACHINE\\Software\\Classes\\text/html", "*C:\\a.ini[s] e:1>2"});
}

TEST_CASE("adding a file counts it and the folders above it") {
  Dif dif;
  dif.Add(Record(kAdded, kFile, "C:\\A\\B\\f.txt"));
  const DifStatistics expected{.liveRecords = 1, .drives = {0, 0, 1}, .folders = {0, 0, 2}, .files = {1}};
  const DifStatistics counted = dif.Header().statistics;
  CHECK(std::memcmp(&counted, &expected, sizeof expected) == 0);
  CHECK(dif.Get(kFolder, "C:\\A\\B").callerWord1 == 1);

  dif.Add(Record(kDeleted, kFile, "C:\\A\\B\\f.txt"));
  CHECK(dif.Header().statistics.liveRecords == 0);
  dif.Add(Record(kAdded, kFile, "C:\\A\\B\\f.txt"));
  CHECK(dif.Header().statistics.liveRecords == 1);
}

TEST_CASE("what cannot be recorded is refused") {
  Dif dif;
  CHECK(dif.Add(Record(kModified, kFolder, "C:\\A")) == MAKEDIF_ERR_STATE);
  CHECK(dif.Add(Record(MAKEDIF_STATE_CHILDCHANGED, kFile, "C:\\A\\f")) == MAKEDIF_ERR_STATE);
  CHECK(dif.Add(Record(kAdded, kKey, "HKEY_NOWHERE\\K")) == MAKEDIF_ERR_FAILED);
  CHECK(dif.Add(DifRecord{}) == MAKEDIF_ERR_FAILED);
  ExpectBoxes boxes;
  CHECK(dif.Add(Record(kAdded, kFile, "relative.txt")) == MAKEDIF_ERR_FAILED);
  CHECK(boxes.Next().text == "Error creating directory record.");
  CHECK(dif.List(MAKEDIF_TYPE_ANY, 0xFF).empty());
  CHECK(MAKEDIF_RemoveRecord(dif.handle, 1'000'000) == MAKEDIF_ERR_FAILED);
  CHECK(MAKEDIF_CloseFile(reinterpret_cast<DifHandle>(&dif)) == MAKEDIF_ERR_FAILED);
}

TEST_CASE("a merge keeps the earliest old data and the latest new data") {
  const struct {
    std::vector<DWORD> states;
    Lines result;
  } kCases[] = {
      {{kAdded, kModified}, {"+HKEY_USERS\\K v:>new1"}},
      {{kAdded, kDeleted}, {}},
      {{kAdded, kDeleted, kAdded}, {"+HKEY_USERS\\K v:>new2"}},
      {{kDeleted, kAdded}, {"*HKEY_USERS\\K v:old0>new1"}},
      {{kModified, kModified}, {"*HKEY_USERS\\K v:old0>new1"}},
      {{kModified, kDeleted}, {"-HKEY_USERS\\K v:old0>"}},
      {{kDeleted, kAdded, kDeleted}, {"-HKEY_USERS\\K v:old0>"}},
      {{kDeleted, MAKEDIF_STATE_FOUND}, {"-HKEY_USERS\\K v:old0>"}},
  };
  for (const auto& [states, result] : kCases) {
    Dif dif;
    for (size_t turn = 0; turn < states.size(); ++turn) {
      const std::string before = "old" + std::to_string(turn);
      const std::string after = "new" + std::to_string(turn);
      const DWORD expected = states[turn] == MAKEDIF_STATE_FOUND ? MAKEDIF_ERR_EXISTS : MAKEDIF_OK;
      CHECK(dif.Add(ValueRecord(states[turn], "HKU\\K", "v", before, after)) == expected);
    }
    CHECK(dif.List() == result);
  }
}

TEST_CASE("a file that was deleted and made again keeps its saved version; such a folder is no change") {
  Dif dif;
  DifRecord deleted = Record(kDeleted, kFile, "C:\\A\\f");
  deleted.oldData.file = {0, {1, 2}, 3, 4, FILE_ATTRIBUTE_READONLY, 7, {8, 9}};
  DifRecord added = Record(kAdded, kFile, "C:\\A\\f");
  added.newData.file = {0, {10, 11}, 12};
  for (const DifRecord& record :
       {deleted, Record(kDeleted, kFolder, "C:\\A"), Record(kAdded, kFolder, "C:\\A"), added}) {
    dif.Add(record);
  }
  CHECK(dif.List() == Lines{"*C:\\A\\f"});
  const DifRecord merged = dif.Get(kFile, "C:\\A\\f");
  CHECK(std::memcmp(&merged.oldData, &deleted.oldData, sizeof(DifFileData)) == 0);
  CHECK(std::memcmp(&merged.newData, &added.newData, sizeof(DifFileData)) == 0);
}

TEST_CASE("device entries are told apart by their values, and from their neighbours") {
  Dif dif;
  dif.Add(Entry(kDeleted, "386Enh", "later", "b.386", ""));
  dif.Add(Entry(kDeleted, "386Enh", "device", "a.386", ""));
  dif.Add(Entry(kDeleted, "386Enh", "device", "b.386", ""));
  dif.Add(Entry(kAdded, "386Enh", "DEVICE", "", "gone.386"));
  dif.Add(Entry(kAdded, "386Enh", "device", "", "z.386"));
  dif.Add(Entry(kDeleted, "386Enh", "device", "GONE.386", ""));
  dif.Add(Entry(kAdded, "386Enh", "display", "", "x"));
  CHECK(dif.List() == Lines{"+C:\\a.ini[386Enh] device:>z.386", "-C:\\a.ini[386Enh] device:a.386>",
                            "-C:\\a.ini[386Enh] device:b.386>", "+C:\\a.ini[386Enh] display:>x",
                            "-C:\\a.ini[386Enh] later:b.386>"});
}

TEST_CASE("siblings stay sorted and distinct while the file grows, also after it is opened again") {
  const ScratchFolder folder;
  Lines names{
      "stra\xDF"
      "e",
      "strasse",
      "co-op",
      "coop",
      "_x",
      "\xC4pfel",
      "Zebra"};
  for (int number = 0; number < 300; ++number)
    names.push_back(mw::Format("%c%d", "aB"[number % 2], number * 7919 % 300));
  Dif first;
  for (size_t index = 0; index < names.size(); index += 2)
    first.Add(Record(kAdded, kFile, "\\\\host\\s\\" + names[index]));
  first.Save(folder / "half.dif");
  Dif second(folder / "half.dif");
  for (const std::string& name : names) second.Add(Record(kAdded, kFile, "\\\\host\\s\\" + name));

  const Lines listed = second.List();
  CHECK(listed.size() == names.size());
  CHECK(listed.back() == "+\\\\host\\s\\Zebra");
  CHECK(std::ranges::is_sorted(listed, [](auto& a, auto& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; }));
}

TEST_CASE("searches filter by prefix, whole path, own name, section and entry") {
  Dif dif;
  FillWithEveryKind(dif);
  dif.Add(Record(kAdded, kFolder, "B:\\empty"));
  dif.Add(Entry(kAdded, "s", "f", "", "3"));
  dif.Add(Entry(kAdded, "t", "f", "", "4"));
  constexpr DWORD kAll = MAKEDIF_STATE_RECORDS;
  CHECK(dif.List(kFile, kAdded, "C:\\A\\") == Lines{"+C:\\A\\Z.txt", "+C:\\AB\\x"});
  CHECK(dif.List(MAKEDIF_TYPE_ANY, kAll, "c:\\a") == Lines{"+C:\\A"});
  CHECK(dif.List(kFile, kAll, "Y.TXT") == Lines{"-C:\\A\\y.txt"});
  CHECK(dif.List(kValue, kAll, "HKEY_USERS\\.Default\\K").size() == 2);
  CHECK(dif.List(kEntry, kAll, "C:\\a.ini", "S") == Lines{"*C:\\a.ini[s] e:1>2", "+C:\\a.ini[s] f:>3"});
  CHECK(dif.List(kEntry, kAll, "C:\\a.ini", nullptr, "f") == Lines{"+C:\\a.ini[s] f:>3", "+C:\\a.ini[t] f:>4"});
}

TEST_CASE("a record can be analysed, selected, renamed, removed and revived") {
  Dif dif;
  DifOffset folder = 0;
  DifOffset file = 0;
  DifRecord change = Record(0, kValue, "a longer name");
  dif.Add(Record(kAdded, kFolder, "C:\\A"), &folder);
  MAKEDIF_ModifyRecord(&dif.handle, folder, MAKEDIF_PART_ANALYSIS, &change, FALSE);
  dif.Add(Record(MAKEDIF_STATE_FOUND, kFile, "C:\\A\\f"), &file);
  CHECK(dif.Get(kFolder, "C:\\A").analysis.foundBelow == 1);

  change.analysis = {.selected = 0, .risk = 3, .current = {.file = {.sizeLow = 55}}, .lastWord = 9};
  change.callerWord2 = 77;
  MAKEDIF_ModifyRecord(&dif.handle, file, MAKEDIF_PART_ANALYSIS | MAKEDIF_PART_CALLERWORD2, &change, FALSE);
  change.analysis = {.selected = 1};
  MAKEDIF_ModifyRecord(&dif.handle, file, MAKEDIF_PART_ANALYSIS | MAKEDIF_PART_SELECTION, &change, FALSE);
  const DifRecord analysed = dif.Get(kFile, "C:\\A\\f");
  const DifAnalysis& words = analysed.analysis;
  CHECK(std::vector{words.selected, words.risk, words.current.file.sizeLow, words.lastWord, analysed.callerWord2} ==
        std::vector<DWORD>{1, 3, 55, 9, 77});

  CHECK(MAKEDIF_ModifyRecord(&dif.handle, file, MAKEDIF_PART_KIND, &change, FALSE) == MAKEDIF_ERR_FAILED);
  CHECK(MAKEDIF_RemoveRecord(dif.handle, file) == MAKEDIF_OK);
  CHECK(dif.List(kFile).empty());
  MAKEDIF_ModifyRecord(&dif.handle, file, MAKEDIF_PART_NAME, &change, FALSE);
  CHECK(dif.Add(Record(MAKEDIF_STATE_FOUND, kFile, "C:\\A\\a longer name")) == MAKEDIF_ERR_EXISTS);
  CHECK(dif.List(kFile) == Lines{"?C:\\A\\a longer name"});
}

TEST_CASE("keys and values can be reported below a known node, and a name too long for a record is not cut") {
  Dif dif;
  DifOffset parent = 0;
  DifOffset key = 0;
  const DifValueData data = Value(REG_BINARY, "xyz");
  MAKEDIF_ReportRegKey(&dif.handle, MAKEDIF_STATE_CHILDCHANGED, "HKLM\\P", 0, &parent);
  MAKEDIF_ReportRegKey(&dif.handle, kAdded, "K", parent, &key);
  MAKEDIF_ReportRegValue(&dif.handle, kAdded, nullptr, "v", nullptr, &data, key, nullptr);
  MAKEDIF_ReportRegValue(&dif.handle, kDeleted, "HKLM\\P", "", &data, nullptr, 0, nullptr);
  MAKEDIF_ReportRegKey(&dif.handle, kDeleted, std::string(255, 'k').c_str(), key, nullptr);
  CHECK(dif.List() ==
        Lines{"-HKEY_LOCAL_MACHINE\\P :xyz>", "+HKEY_LOCAL_MACHINE\\P\\K", "+HKEY_LOCAL_MACHINE\\P\\K v:>xyz"});
}

TEST_CASE("an offset that is not a node of the file, or not a key where one is wanted, changes nothing") {
  const ScratchFolder folder;
  Dif dif;
  DifOffset key = 0;
  DifOffset value = 0;
  // A name and value data as large as a node.
  const std::string nodeSized(sizeof(undo::DifNode), 'x');
  dif.Add(ValueRecord(kAdded, "HKLM\\K", nodeSized.substr(1).c_str(), "", nodeSized, REG_BINARY), &value);
  dif.Add(Record(kAdded, kKey, "HKLM\\K"), &key);
  dif.Add(Entry(kAdded, "s", "e", "", "1"));
  const auto saved = [&] {
    REQUIRE(dif.Save(folder / "now.dif") == MAKEDIF_OK);
    return folder.Read("now.dif");
  };
  const std::string before = saved();
  const undo::DifImage image = undo::DifImage::FromSaved(before).value();
  const DifOffset name = image.Node(value).name;
  const DifOffset bytes = image.Load<undo::ValueChunk>(image.Node(value).newData).data;
  REQUIRE((image.ChunkSize(name) == sizeof(undo::DifNode) && image.ChunkSize(bytes) == sizeof(undo::DifNode)));
  const DifOffset section = image.Node(dif.Get(kEntry, "C:\\a.ini").node).parent;

  const DifValueData data = Value(REG_SZ, "v");
  const DifRecord change = Record(kDeleted, kFolder, "C:\\renamed");
  for (const DifOffset wrong : {name, bytes, value + 4, 1'000'000u}) {
    CAPTURE(wrong);
    CHECK(MAKEDIF_ModifyRecord(&dif.handle, wrong, MAKEDIF_PART_STATE | MAKEDIF_PART_NAME, &change, TRUE) ==
          MAKEDIF_ERR_FAILED);
    CHECK(MAKEDIF_RemoveRecord(dif.handle, wrong) == MAKEDIF_ERR_FAILED);
  }
  for (const DifOffset notKey : {name, value, section}) {
    CAPTURE(notKey);
    CHECK(MAKEDIF_ReportRegKey(&dif.handle, kAdded, "Sub", notKey, nullptr) == MAKEDIF_ERR_FAILED);
    CHECK(MAKEDIF_ReportRegValue(&dif.handle, kAdded, nullptr, "w", nullptr, &data, notKey, nullptr) ==
          MAKEDIF_ERR_FAILED);
  }
  CHECK(saved() == before);
  CHECK(MAKEDIF_ReportRegValue(&dif.handle, kAdded, nullptr, "w", nullptr, &data, key, nullptr) == MAKEDIF_OK);
  CHECK(MAKEDIF_RemoveRecord(dif.handle, value) == MAKEDIF_OK);
}

TEST_CASE("a failed save leaves the earlier file whole") {
  const ScratchFolder folder;
  const std::string path = folder.Write("log.dif", "earlier");
  Dif dif;
  dif.Add(Record(kAdded, kFile, "C:\\f"));
  CHECK(dif.Save(folder / "missing\\log.dif") == MAKEDIF_ERR_FAILED);
  {
    const FailingWrite failing(1);
    CHECK(dif.Save(path) == MAKEDIF_ERR_FAILED);
  }
  CHECK(ReadTestFile(path) == "earlier");
  CHECK(mw::ListFolder(folder.Path()).size() == 1);
  CHECK(dif.List() == Lines{"+C:\\f"});
}

TEST_CASE("a damaged file is refused") {
  using undo::DifImage;
  using undo::DifNode;
  const ScratchFolder folder;
  Dif dif;
  DifOffset value = 0;
  dif.Add(ValueRecord(kAdded, "HKLM\\K", "v", "", "text"), &value);
  dif.Save(folder / "good.dif");
  const std::string good = folder.Read("good.dif");
  const DifImage image = DifImage::FromSaved(good).value();
  const DifNode node = image.Node(value);

  const struct {
    const char* damage;
    DifOffset word;
    uint32_t content;
  } kCases[] = {
      {"its own sibling", value + offsetof(DifNode, next), value},
      {"a key below itself", undo::ContainersHead(node.parent), node.parent},
      {"a wrong parent", value + offsetof(DifNode, parent), value},
      {"a name outside the file", value + offsetof(DifNode, name), 1'000'000},
      {"a name without an end", node.name - 2, 0x41410000},
      {"data larger than their chunk", node.newData + offsetof(undo::ValueChunk, size), 5},
      {"a chunk larger than the file", value - undo::kLengthSize, 0xFFFFFFFC},
  };
  for (const auto& [damage, word, content] : kCases) {
    DifImage damaged = image;
    damaged.Store(word, content);
    CHECK_MESSAGE(!Dif(folder.Write("bad.dif", damaged.ToSaved())).handle, damage);
  }
  for (size_t size = 0; size < good.size(); size += 7)
    CHECK(!Dif(folder.Write("bad.dif", good.substr(0, size))).handle);
  CHECK(Dif(folder.Write("same.dif", image.ToSaved())).handle);
}
