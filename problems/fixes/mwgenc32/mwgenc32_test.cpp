// The line editor, through its classes and its script exports.
#include "problems/fixes/mwgenc32/mwgenc32.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "interfaces/mwprbmgr.h"
#include "interfaces/mwputl32.h"
#include "interfaces/mwutil32.h"
#include "problems/fixes/mwgenc32/line_fixes.h"
#include "problems/model/problem_dll.h"
#include "support/file.h"
#include "support/path.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw::test;
using Texts = std::vector<std::string>;

namespace {

std::string Take(char* copy) {
  const std::string text = copy ? copy : "(none)";
  FreeStringSlot(&copy);
  return text;
}

Texts Take(MW_List* lines) {
  Texts texts;
  for (AsciiLine* line = csx_GetFirstLineInAsciiFile(lines); line; line = csx_GetNextLineInAsciiFile(lines, line)) {
    texts.push_back(csx_GetAsciiLineText(line));
  }
  CHECK(csx_GetNumInMwList(lines) == std::ssize(texts));
  csx_DeleteMwList(lines);
  return texts;
}

// Each as "code|text|text".
Texts RecordsOf(const ProblemElem& problem, const std::string& path) {
  Texts records;
  for (const FixRecord& record : problem.fixJournal ? problem.fixJournal->records : std::vector<FixRecord>()) {
    CHECK(record.texts.at(2) == path);
    records.push_back(std::to_string(record.code) + "|" + record.texts[0] + "|" + record.texts[1]);
  }
  return records;
}

// The fields of the two classes as a fix library that is built apart declares them: it makes the objects in room of
// its own, and reads and writes the fields through its own copies of the members that are written in the header.
struct DeclaredLine {
  std::byte element[16];  // the list element
  char* text;
  uint32_t length;
  uint16_t comment;
  uint16_t device;
};
struct DeclaredFile {
  char* path;
  uint32_t loadTotal;
  uint32_t reserved;
  MW_List* lines;
  MW_List* messages;
  ProblemElem* problem;
  int32_t logging;
};
static_assert(sizeof(DeclaredLine) == 28 && sizeof(DeclaredFile) == 28);

// Room for one object of the declared size, followed by a guard that the object must leave alone.
template <class Declared>
class Room {
 public:
  Room() { std::fill(bytes_ + sizeof(Declared), std::end(bytes_), kGuard); }
  void* Place() { return bytes_; }
  bool GuardIsWhole() const {
    return std::all_of(bytes_ + sizeof(Declared), std::end(bytes_), [](std::byte b) { return b == kGuard; });
  }
  Declared Fields() const { return FieldsAt(bytes_); }
  void Write(const Declared& fields) { std::memcpy(bytes_, &fields, sizeof fields); }

  static Declared FieldsAt(const void* object) {
    Declared fields;
    std::memcpy(&fields, object, sizeof fields);
    return fields;
  }

 private:
  static constexpr std::byte kGuard{0xA5};
  static constexpr size_t kGuardSize = 64;
  alignas(8) std::byte bytes_[sizeof(Declared) + kGuardSize];
};

// "text|length|comment|device" of each line, read at the declared places.
Texts DeclaredLines(const MW_List* lines) {
  Texts texts;
  for (const MW_ListElem* line : ElementsOf<MW_ListElem>(lines)) {
    const DeclaredLine fields = Room<DeclaredLine>::FieldsAt(line);
    texts.push_back(std::string(fields.text) + "|" + std::to_string(fields.length) + "|" +
                    std::to_string(fields.comment) + "|" + std::to_string(fields.device));
  }
  return texts;
}

// A file on disk, opened for the fix of a problem.
struct Editing {
  explicit Editing(const char* content) : path(folder.Write("CONFIG.SYS", content)), file(path.c_str(), nullptr, 1) {
    file.SetProblemElem(&problem);
  }

  std::string Saved() {
    CHECK(file.save(nullptr) == 1);
    return ReadTestFile(path);
  }

  Texts Records() const { return RecordsOf(problem, path); }

  ScratchFolder folder;
  std::string path;
  ProblemElem problem;
  AsciiFile file;
};

}  // namespace

TEST_CASE("only a line whose first word is REM is a comment") {
  Editing editing("rem device=x.sys\r\n\r\nDEVICE=PREMIUM.SYS\n \t@Rem\rREMOTE=1\r\nSET A=REM\r\n\x1A");
  CHECK(Take(editing.file.get_all_devices()) == Texts{"DEVICE=PREMIUM.SYS"});
  CHECK(Take(editing.file.get_matching_line("x.sys", true)) == "(none)");
  CHECK(editing.file.remove_comments() == 1);
  CHECK(editing.file.remove_comments() == 0);
  CHECK(editing.Saved() == "DEVICE=PREMIUM.SYS\r\nREMOTE=1\r\nSET A=REM\r\n");
  CHECK(editing.file.howbig() == 35);
  CHECK(editing.Records() == Texts{"18|rem device=x.sys|DEVICE=PREMIUM.SYS", "19| \t@Rem|DEVICE=PREMIUM.SYS"});
}

TEST_CASE("tokens are read by index and by match") {
  AsciiLine line(nullptr, "SET Path=C:\\DOS;;C:\\Windows");
  const char* const noKey = nullptr;
  int noValue = 1;
  CHECK(Take(line.get_matching_token("PATH", '=', ';', 2, noValue, true)) == "C:\\Windows");
  CHECK(Take(line.get_matching_token("PATH", '=', ';', 3, noValue, true)) == "(none)");
  CHECK(Take(line.get_matching_token(noKey, '=', ' ', 1, noValue, true)) == "SET");
  CHECK(Take(line.get_matching_token("PATH", '=', ';', 1, noValue, false)) == "(none)");
  CHECK(noValue == 0);
  CHECK(Take(line.get_matching_token("PATH", '=', "WINDOWS", ';', true, true)) == "C:\\Windows");
  CHECK(Take(line.get_matching_token("PATH", '=', "WINDOWS", ';', true, false)) == "(none)");
  CHECK(Take(line.get_matching_token("PATH", '=', nullptr, ';', true, false)) == "C:\\DOS");
  for (const char* text : {"KEY=", "KEY"}) {
    CHECK(Take(AsciiLine(nullptr, text).get_matching_token("KEY", '=', ',', 1, noValue, false)) == "(none)");
    CHECK(noValue == 1);
  }
}

TEST_CASE("a rewrite keeps the text before the key and the empty fields, and ends in one separator") {
  Editing editing("DEVICE=\r\nDEVICE=a.sys,c.sys\r\nSET PATH=C:\\OLD\\BIN;;D:\\OLD\r\n");
  CHECK(editing.file.modify("DEVICE", '=', 2, ',', "b.sys", false) == 1);
  CHECK(editing.file.modify("device", '=', 0, ',', "z.sys", true) == 1);
  CHECK(editing.file.modify("PATH", '=', "old", ';', "NEW", true, false) == 1);
  CHECK(editing.file.modify("PATH", '=', "D:", ';', "E:\\", false, true) == 1);
  CHECK(editing.Saved() == "DEVICE=\r\nDEVICE=z.sys,b.sys,\r\nSET PATH=C:\\NEW;;E:\\;\r\n");
  CHECK(editing.Records().size() == 4);
  CHECK(editing.Records()[0] == "8|DEVICE=a.sys,c.sys|DEVICE=a.sys,b.sys,");
}

TEST_CASE("a rewrite that finds no token changes and logs nothing") {
  Editing editing("SET PATH=C:\\DOS\r\nREM PATH=X\r\n");
  CHECK(editing.file.modify("PATH", '=', "SET", ';', "new", false, true) == 0);
  CHECK(editing.file.modify("PATH", '=', "X", ';', "new", false, true) == 0);
  CHECK(editing.file.modify("PATH", '=', 2, ';', "new", false) == 0);
  CHECK(editing.file.modify("PATH", '=', 1, ';', "", false) == 0);
  CHECK(editing.file.modify("SET", '=', 1, ';', "new", false) == 0);
  CHECK(editing.Saved() == "SET PATH=C:\\DOS\r\nREM PATH=X\r\n");
  CHECK(editing.Records().empty());
}

TEST_CASE("insertions are recorded with their neighbours") {
  Editing editing("");
  CHECK(editing.file.append("REM end", "missing", false, false) == 1);
  CHECK(editing.file.append("A", nullptr, false, false) == 1);
  CHECK(editing.file.append("D", nullptr, false, true) == 1);
  CHECK(editing.file.append("B", "a", true, false) == 1);
  CHECK(editing.file.append("C", "D", false, true) == 1);
  for (const char* key : {"", "a", "end"}) CHECK(editing.file.append("X", key, false, false) == 0);
  CHECK(editing.file.add_on_top("") == 0);
  CHECK(editing.Saved() == "A\r\nB\r\nC\r\nD\r\nREM end\r\n");
  CHECK(editing.Records() == Texts{"6|REM end|", "6|A|REM end", "7|D|A", "7|B|A", "6|C|D"});
}

TEST_CASE("removals are recorded with their neighbours, and an emptied file takes a flush") {
  Editing editing("x1\r\nkeep\r\nx2\r\nx3\r\nx4\r\n");
  CHECK(editing.file.remove("X", true, false) == 1);
  CHECK(editing.file.remove("x", false, true) == 1);
  CHECK(editing.file.remove("x", false, true) == 0);
  CHECK(editing.file.remove("keep", false, false) == 1);
  CHECK(editing.Records() == Texts{"18|x1|keep", "19|x2|keep", "19|x3|keep", "19|x4|keep", "18|keep|"});
  CHECK(editing.file.save(nullptr) == 0);
  CHECK(ReadTestFile(editing.path).starts_with("x1"));
  CHECK(editing.file.flush() == 1);
  CHECK(ReadTestFile(editing.path).empty());

  Editing emptied("a\r\nb\r\n");
  CHECK(emptied.file.flush() == 1);
  CHECK(emptied.Records() == Texts{"18|a|b", "18|b|"});
}

TEST_CASE("lines are ordered and moved") {
  Editing editing("EMM386\r\nHIMEM\r\nDOS\r\n");
  CHECK(editing.file.is_before("HIMEM", false, "EMM", false) == 0);
  CHECK(editing.file.move_line("himem", true, "EMM", false, true) == 1);
  CHECK(editing.file.is_before("HIMEM", false, "EMM", false) == 1);
  CHECK(editing.file.is_before("HIMEM", false, "missing", false) == 0);
  CHECK(editing.file.move_line("EMM", false, "DOS", false, false) == 1);
  CHECK(editing.file.move_line("EMM", false, "386", false, false) == 0);
  CHECK(editing.Saved() == "HIMEM\r\nDOS\r\nEMM386\r\n");
  // A move is a removal and an insertion to the log, which has no code of its own for it.
  CHECK(editing.Records() == Texts{"19|HIMEM|EMM386", "6|HIMEM|EMM386", "19|EMM386|HIMEM", "7|EMM386|DOS"});
  CHECK(std::string(ElementsOf<StringElem>(editing.file.get_log_messages()).at(0)->GetText())
            .starts_with("Moved Line \"HIMEM\" to before Line \"EMM386\""));
}

TEST_CASE("a fix that only moves lines and removes comments is undone byte for byte") {
  const ScratchFolder folder;
  const std::string earlier = "EMM386.EXE\r\nrem old\r\nHIMEM.SYS\r\nREM DEVICE=X.SYS\nFILES=40\r\n";
  const std::string path = folder.Write("CONFIG.SYS", earlier);
  HGLOBAL slot = nullptr;
  MW_List* list = LockProblemList(&slot);
  auto* untidy = new ProblemElem(list, PROBLEM_UNTIDY_LINES, nullptr);
  untidy->AddParameter(path.c_str());
  DiagnosisRequest request = {
      .problemLibrary = LoadLibraryA(FixturePath("line_fixes.dll").c_str()), .problemList = list, .problem = untidy};
  MwProblem* problem = CreateMwProblem();
  REQUIRE(problem->InitFromRequest(&request, nullptr) == 1);
  GlobalUnlock(slot);
  FreeProblemList(&slot);

  REQUIRE(problem->Fix(nullptr, nullptr, 0, 0, nullptr, nullptr) == 1);
  CHECK(ReadTestFile(path) == "HIMEM.SYS\r\nEMM386.EXE\r\nFILES=40\r\n");
  MwProblemLog* log = nullptr;
  MwItemList* entries = nullptr;
  REQUIRE((CreateProblemMgr()->GetProblemLog(&log) && log->GetEntries(&entries)));
  REQUIRE(ItemsOf<MwLogEntry>(*entries).size() == 1);
  CHECK(ItemsOf<MwLogEntry>(*entries)[0]->Undo(nullptr) == 1);
  CHECK(ReadTestFile(path) == earlier);
  problem->Release();
}

TEST_CASE("a failed save leaves the earlier file whole") {
  Editing editing("old\r\n");
  editing.file.add_on_top("new");
  {
    const FailingWrite failing(1);
    const int saved = editing.file.save(nullptr);
    CHECK(saved == 0);
  }
  CHECK(ReadTestFile(editing.path) == "old\r\n");
  CHECK(mw::ListFolder(editing.folder.Path()).size() == 1);
}

TEST_CASE("a save that was killed between its renames leaves the earlier file to the next fix") {
  const ScratchFolder folder;
  const std::string path = folder / "CONFIG.SYS";
  WriteTestFile(mw::EarlierPath(path), "old\r\n");
  WriteTestFile(mw::ReplacementPath(path), "new\r\nold\r\n");
  AsciiFile file(path.c_str(), nullptr, 0);
  CHECK(file.add_on_top("new"));
  CHECK(file.save(nullptr) == 1);
  CHECK(ReadTestFile(path) == "new\r\nold\r\n");
  CHECK(mw::ListFolder(folder.Path()).size() == 1);
}

TEST_CASE("a file that could not be read is not replaced, but a missing one is made") {
  const ScratchFolder folder;
  const std::string content = "precious\r\n";
  const std::string path = folder.Write("A long name.bat", content);
  mw::File lock = mw::File::Open(path, GENERIC_READ, 0, OPEN_EXISTING);
  AsciiFile unread(path.c_str(), nullptr, 0);
  lock.Close();
  unread.add_on_top("new");
  CHECK(unread.save(nullptr) == 0);
  CHECK(unread.save((folder / ".\\a LONG name.bat").c_str()) == 0);
  CHECK(unread.flush() == 0);
  CHECK(ReadTestFile(path) == content);
  CHECK(unread.save((folder / "other.bat").c_str()) == 1);

  AsciiFile binary(folder.Write("binary", std::string("a\r\n\0b", 5)).c_str(), nullptr, 0);
  binary.add_on_top("new");
  CHECK(binary.save(nullptr) == 0);

  AsciiFile missing((folder / "new.bat").c_str(), nullptr, 0);
  missing.add_on_top("new");
  CHECK(missing.save(nullptr) == 1);
}

TEST_CASE("a script edits a file and writes its edits to the text log") {
  const ScratchFolder folder;
  const std::string path = folder.Write("a.ini", "k=1\r\nk=2\r\n");
  AsciiFile* file = csx_OpenAsciiFile(path.c_str());
  CHECK(Take(csx_GetMatchingLinesInAsciiFile(file, "K", true, false)) == Texts{"k=1", "k=2"});
  CHECK(Take(csx_GetMatchingLinesInAsciiFile(file, "K", true, true)) == Texts{"k=1"});
  CHECK(csx_AddLineOnTopOfAsciiFile(file, "[s]"));
  CHECK(csx_AppendLineInAsciiFile(file, "z", nullptr, false, false));
  CHECK(csx_RemoveLineFromAsciiFile(file, "k=1", false, false));
  CHECK(csx_SaveAsciiFile(file, nullptr));
  CHECK(csx_WriteOutAsciiFileLogMsgs(file, 0));
  CHECK(csx_CloseAsciiFile(file));
  CHECK(ReadTestFile(path) == "[s]\r\nk=2\r\nz\r\n");
  CHECK(mw::ReplaceAll(ReadTestFile(mw::JoinPath(mw::WindowsFolder(), kFixLogFileName)), path, "a") ==
        "The Line \"[s]\" is inserted before Line \"k=1\" in File \"a\".\r\n"
        "The Line \"z\" is inserted after Line \"k=2\" in File \"a\".\r\n"
        "Removed Line \"k=1\" after Line \"[s]\" in File \"a\".\r\n");
  CHECK_FALSE(csx_SaveAsciiFile(nullptr, nullptr));
  CHECK_FALSE(csx_CloseAsciiFile(nullptr));
}

TEST_CASE("a fix library that declares the fields itself makes a file in its own room, and reads its lines") {
  const ScratchFolder folder;
  const std::string path = folder.Write("CONFIG.SYS", "DEVICE=a.sys,c.sys\r\nrem x\r\nFILES=40\r\n");
  Room<DeclaredFile> room;
  auto* file = new (room.Place()) AsciiFile(path.c_str(), nullptr, 1);
  REQUIRE(room.GuardIsWhole());
  DeclaredFile fields = room.Fields();
  CHECK(fields.path == path);
  CHECK(fields.loadTotal == 31);
  CHECK(fields.reserved == 0);
  CHECK(DeclaredLines(fields.lines) == Texts{"DEVICE=a.sys,c.sys|18|0|1", "rem x|5|1|0", "FILES=40|8|0|0"});
  CHECK(fields.messages == nullptr);
  CHECK(fields.problem == nullptr);
  CHECK(fields.logging == 1);

  // The library's own SetProblemElem.
  ProblemElem problem;
  fields.problem = &problem;
  room.Write(fields);
  CHECK(file->modify("DEVICE", '=', 2, ',', "b.sys", false) == 1);
  CHECK(file->append("FCBS=4", "FILES", false, false) == 1);
  CHECK(file->remove_comments() == 1);
  CHECK(file->move_line("FCBS", false, "DEVICE", false, true) == 1);
  CHECK(file->save(nullptr) == 1);
  CHECK(ReadTestFile(path) == "FCBS=4\r\nDEVICE=a.sys,b.sys,\r\nFILES=40\r\n");
  CHECK(RecordsOf(problem, path) == Texts{"8|DEVICE=a.sys,c.sys|DEVICE=a.sys,b.sys,", "7|FCBS=4|FILES=40",
                                          "19|rem x|DEVICE=a.sys,b.sys,", "19|FCBS=4|FILES=40",
                                          "6|FCBS=4|DEVICE=a.sys,b.sys,"});
  fields = room.Fields();
  CHECK(DeclaredLines(fields.lines) == Texts{"FCBS=4|6|0|0", "DEVICE=a.sys,b.sys,|19|0|1", "FILES=40|8|0|0"});
  CHECK(fields.loadTotal == 31);
  CHECK(fields.reserved == 0);
  CHECK(fields.messages == file->get_log_messages());
  CHECK(ElementsOf<StringElem>(fields.messages).size() == 4);
  CHECK(fields.problem == &problem);
  CHECK(room.GuardIsWhole());

  file->ResetProblemElem();
  CHECK(room.Fields().problem == nullptr);
  file->~AsciiFile();
  CHECK(room.GuardIsWhole());
}

TEST_CASE("a fix library that declares the fields itself makes a line in its own room, and reads it") {
  Room<DeclaredLine> lineRoom;
  auto* line = new (lineRoom.Place()) AsciiLine(nullptr, "DEVICE=a.sys");
  REQUIRE(lineRoom.GuardIsWhole());
  CHECK(line->modify("DEVICE", '=', 1, ',', "himem.sys", false) == 1);
  const DeclaredLine lineFields = lineRoom.Fields();
  CHECK(std::string(lineFields.text) == "DEVICE=himem.sys,");
  CHECK(lineFields.length == 17);
  CHECK(lineFields.device == 1);
  CHECK(lineFields.comment == 0);
  line->~AsciiLine();
  CHECK(lineRoom.GuardIsWhole());
}
