// The log of fixes: undo and redo, checked against the files on disk.
#include "standins/mwprbmgr/samples/sample_problems.h"
#include "support/file.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

constexpr char kFirstEntryFile[] = "C:\\windows\\Mendwell\\FixLog\\00000001.fix";

int InOtherProcess(const char* command) { return Run(FixturePath("other_process.exe") + ' ' + command).code; }

BOOL WINAPI FailToRead(HANDLE, void*, DWORD, DWORD*, OVERLAPPED*) {
  SetLastError(ERROR_LOCK_VIOLATION);
  return FALSE;
}

struct FixedLines {
  FixedLines() { REQUIRE(samples.Fix(problem) == 1); }
  MwLogEntry& Entry() const { return *samples.LogEntries().at(0); }

  SampleProblems samples;
  MwProblem& problem = samples.Find(SAMPLE_BROKEN_LINES);
};

}  // namespace

TEST_CASE_FIXTURE(FixedLines, "another process undoes and redoes a fix, byte for byte") {
  const auto operations = ListFrom<MwFixOperation>(Entry(), &MwLogEntry::GetOperations);
  REQUIRE(operations.size() == 2);
  CHECK(TextFrom(*operations[0], &MwFixOperation::GetText) ==
        "Replaced the line \"BROKEN one\" by \"MENDED one\" in the file \"C:\\Samples\\SAMPLE.CFG\".");
  CHECK(ListFrom<MwLogDetail>(Entry(), &MwLogEntry::GetDetails).empty());
  CHECK(TextFrom(Entry(), &MwLogEntry::GetDate) != "");
  CHECK(Entry().Redo(nullptr) == 0);

  CHECK(InOtherProcess("undo") == 1);
  CHECK(ReadTestFile(kSampleConfig) == kBrokenConfig);
  CHECK((Entry().CanUndo() == 0 && Entry().CanRedo() == 1 && Entry().BelongsInUndoList() == 1));
  CHECK(problem.IsFixed() == 0);

  CHECK(InOtherProcess("redo") == 1);
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
  CHECK(Entry().CanUndo() == 1);
  CHECK(problem.IsFixed() == 1);
}

TEST_CASE_FIXTURE(FixedLines, "an undo follows a later edit of the file, or refuses and changes nothing") {
  const std::string unfollowable = mw::ReplaceAll(kMendedConfig, "MENDED one", "MENDED by hand");
  WriteTestFile(kSampleConfig, unfollowable);
  CHECK(Entry().Undo(nullptr) == 0);
  CHECK(ReadTestFile(kSampleConfig) == unfollowable);
  CHECK(Entry().CanUndo() == 1);

  WriteTestFile(kSampleConfig, std::string("added\n") + kMendedConfig);
  CHECK(Entry().Undo(nullptr) == 1);
  CHECK(ReadTestFile(kSampleConfig) == "added\nfirst\r\nBROKEN one\r\nmiddle\r\nBROKEN two\r\nlast\r\n");
}

TEST_CASE_FIXTURE(FixedLines, "a failed write leaves both the file and the log as they were") {
  for (int n = 1;; ++n) {
    const FailingWrite failing(n);
    const int undone = Entry().Undo(nullptr);
    CHECK(undone == !failing.Happened());
    CHECK(ReadTestFile(kSampleConfig) == (undone ? kBrokenConfig : kMendedConfig));
    CHECK(Entry().CanUndo() == !undone);
    if (!failing.Happened()) break;
  }
  for (int n = 1;; ++n) {
    const FailingWrite failing(n);
    const int fixed = samples.Fix(problem);
    CHECK(fixed == !failing.Happened());
    CHECK(ReadTestFile(kSampleConfig) == (fixed ? kMendedConfig : kBrokenConfig));
    CHECK(problem.IsFixed() == fixed);
    CHECK(samples.LogEntries().size() == 1u + fixed);
    if (!failing.Happened()) break;
  }
}

TEST_CASE_FIXTURE(FixedLines, "a damaged or removed entry restores nothing") {
  MwLogEntry& entry = Entry();
  SUBCASE("damaged") {
    const std::string stored = ReadTestFile(kFirstEntryFile);
    for (const std::string& damaged : {mw::ReplaceAll(stored, "first", "worst"), stored.substr(0, 40), std::string()}) {
      WriteTestFile(kFirstEntryFile, damaged);
      CHECK(entry.Undo(nullptr) == 0);
      CHECK(samples.LogEntries().empty());
    }
    mw::RemoveFile(kFirstEntryFile);
  }
  SUBCASE("removed, and its file's name taken by a later fix") {
    CHECK(samples.Log().RemoveEntry(&entry) == 1);
    REQUIRE(samples.Fix(samples.Find(SAMPLE_MISSING_FILE)) == 1);
    CHECK(entry.Undo(nullptr) == 0);
    CHECK(samples.Log().RemoveEntry(&entry) == 0);
    CHECK(mw::PathExists(kSampleNeeded));
  }
  CHECK(ReadTestFile(kSampleConfig) == kMendedConfig);
}

TEST_CASE("a created file is taken away again only while it is as the fix left it") {
  SampleProblems samples({SAMPLE_MISSING_FILE});
  REQUIRE(samples.Fix(samples.Find(SAMPLE_MISSING_FILE)) == 1);
  MwLogEntry& entry = *samples.LogEntries().at(0);
  CHECK(entry.Undo(nullptr) == 1);
  CHECK_FALSE(mw::PathExists(kSampleNeeded));
  CHECK(entry.Redo(nullptr) == 1);
  CHECK(ReadTestFile(kSampleNeeded) == "needed");

  WriteTestFile(kSampleNeeded, "the user's own work");
  CHECK(entry.Undo(nullptr) == 0);
  CHECK(ReadTestFile(kSampleNeeded) == "the user's own work");
}

TEST_CASE("a fix whose result could not be read is logged, but is not offered for undo") {
  SampleProblems samples({SAMPLE_MISSING_FILE});
  MwProblem& problem = samples.Find(SAMPLE_MISSING_FILE);
  {
    const ImportPatch unreadable("ReadFile", FailToRead);
    REQUIRE(samples.Fix(problem) == 1);
  }
  MwLogEntry& entry = *samples.LogEntries().at(0);
  CHECK(entry.CanUndo() == 0);
  CHECK(entry.BelongsInUndoList() == 0);
  CHECK(ReadTestFile(kSampleNeeded) == "needed");
}

TEST_CASE("fixes of single details share an entry, and are undone one by one or together") {
  SampleProblems samples({SAMPLE_BROKEN_LINES});
  MwProblem& problem = samples.Find(SAMPLE_BROKEN_LINES);
  const auto details = ListFrom<MwProblemDetail>(problem, &MwProblem::GetDetails);
  REQUIRE(samples.Fix(problem, details.at(0)) == 1);
  CHECK(problem.IsFixed() == 0);
  REQUIRE(samples.Fix(problem, details.at(1)) == 1);
  CHECK(problem.IsFixed() == 1);

  REQUIRE(samples.LogEntries().size() == 1);
  MwLogEntry& entry = *samples.LogEntries()[0];
  const auto steps = ListFrom<MwLogDetail>(entry, &MwLogEntry::GetDetails);
  REQUIRE(steps.size() == 2);
  CHECK(entry.HasUndoableDetails() == 1);
  CHECK(ListFrom<MwFixOperation>(*steps[1], &MwLogDetail::GetOperations).size() == 1);

  CHECK(entry.Undo(nullptr) == 1);
  CHECK(ReadTestFile(kSampleConfig) == kBrokenConfig);
  CHECK(entry.Redo(nullptr) == 1);
  CHECK(steps[0]->Undo(nullptr) == 1);
  CHECK(ReadTestFile(kSampleConfig) == "first\r\nBROKEN one\r\nmiddle\r\nMENDED two\r\nlast\r\n");
  CHECK(std::vector{details[0]->IsFixed(), details[1]->IsFixed(), problem.IsFixed()} == std::vector{0, 1, 0});
  CHECK((entry.CanUndo() == 1 && entry.CanRedo() == 1));
}

TEST_CASE("a fix that is killed while it changes a file leaves an entry that takes the file back") {
  constexpr char kMendedFirst[] = "first\r\nMENDED one\r\nmiddle\r\nBROKEN two\r\nlast\r\n";
  const struct {
    const char* name;
    const char* command;  // of other_process
    const char* kill;     // the text of kSampleKill
    const char* path;
    std::optional<std::string> killed;  // what the file holds after the kill
    std::optional<std::string> before;
  } kCases[] = {
      {"line edits, once logged", "fix 9001", "logged 1", kSampleConfig, kBrokenConfig, kBrokenConfig},
      {"line edits, once written", "fix 9001", "written 1", kSampleConfig, kMendedConfig, kBrokenConfig},
      {"the second detail's, once logged", "fix 9001 1 2", "logged 2", kSampleConfig, kMendedFirst, kBrokenConfig},
      {"the second detail's, once written", "fix 9001 1 2", "written 2", kSampleConfig, kMendedConfig, kBrokenConfig},
      {"a new file, once logged", "fix 9002", "logged 1", kSampleNeeded, std::nullopt, std::nullopt},
      {"a new file, once written", "fix 9002", "written 1", kSampleNeeded, "needed", std::nullopt},
  };
  for (const auto& [name, command, kill, path, killed, before] : kCases) {
    INFO(name);
    SampleProblems samples({SAMPLE_BROKEN_LINES, SAMPLE_MISSING_FILE});
    WriteTestFile(kSampleKill, kill);
    CHECK(InOtherProcess(command) == kSampleKilled);
    mw::RemoveFile(kSampleKill);
    CHECK(mw::ReadWholeFile(path) == killed);

    const std::vector<MwLogEntry*> entries = samples.LogEntries();
    REQUIRE(entries.size() == 1);
    CHECK(entries[0]->Undo(nullptr) == 1);
    CHECK(mw::ReadWholeFile(path) == before);
    CHECK(entries[0]->Redo(nullptr) == 1);
    CHECK(mw::ReadWholeFile(path) == killed);
  }
}
