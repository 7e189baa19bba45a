#include "common/dllog/dllog.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/file.h"
#include "support/path.h"
#include "support/text.h"
#include "testkit/testkit.h"

using namespace mw;
using namespace mw::test;

TEST_CASE("the exports have their ordinals") {
  CheckOrdinals("dllog.dll", 1, {"CloseTheFile", "OpenTheFile", "StringToFile"});
}

TEST_CASE("every line goes to the one log of the process") {
  const ScratchFolder folder;
  const HANDLE other = OpenTheFile(folder.Write("other.log", "earlier").c_str());
  REQUIRE(other != INVALID_HANDLE_VALUE);

  CHECK(StringToFile(nullptr, "abc", "", 0));
  CHECK(StringToFile(other, "x", "%s", 12345));
  CHECK_FALSE(StringToFile(nullptr, "", "y", 0));
  CloseTheFile(other);

  CHECK(ReadTestFile("C:\\Work\\DLLOG.LOG") == "0 > abc \r\n12345 > x %s\r\n");
  CHECK(folder.Read("other.log").empty());
}

TEST_CASE("failures are answered, not shown") {
  CHECK(OpenTheFile(nullptr) == INVALID_HANDLE_VALUE);
  CHECK(OpenTheFile("C:\\missing\\a.log") == INVALID_HANDLE_VALUE);
  const FailingWrite failing(1);
  CHECK_FALSE(StringToFile(nullptr, "abc", "", 0));
}

TEST_CASE("a second process empties the log, and then the lines of both are written whole at its end") {
  // Far more than the writer leaves, so that a line written where this process had got to would lie beyond the end.
  for (int number = 0; number < 200; ++number) REQUIRE(StringToFile(nullptr, "before", "the writer", 0));
  constexpr int kWritten = 300;
  const RunningProgram writer(FixturePath("dllog_writer.exe") + Format(" %d", kWritten));
  int mine = 0;
  while (writer.IsRunning()) CHECK(StringToFile(nullptr, "mine", std::to_string(mine++).c_str(), 0));
  CHECK(writer.Finish().code == 0);
  CHECK(StringToFile(nullptr, "mine", "last", 0));

  const std::string log = ReadTestFile("C:\\Work\\DLLOG.LOG");
  CHECK(log.find('\0') == std::string::npos);
  REQUIRE(log.ends_with("\r\n"));
  int theirs = 0;
  int lastOfMine = -1;
  for (const std::string_view line : SplitLines(log)) {
    INFO(std::string(line));
    if (line.starts_with("0 > writer ")) {
      CHECK(line == Format("0 > writer %d", theirs++));
    } else if (line != "0 > mine last") {
      REQUIRE(line.starts_with("0 > mine "));
      const int number = std::atoi(std::string(line.substr(9)).c_str());
      CHECK(line == Format("0 > mine %d", number));
      CHECK(number > lastOfMine);
      lastOfMine = number;
    }
  }
  CHECK(theirs == kWritten);
  CHECK(log.ends_with("0 > mine last\r\n"));
}

namespace {

std::string WriterLine(int number, size_t length) {
  std::string second = std::to_string(number);
  if (second.size() < length) second.resize(length, '.');
  return "0 > writer " + second;
}

// Fills the drive, and then frees that many pages of 4 KB again.
void FillLeaving(const SmallDrive& drive, int pages) {
  constexpr int kPage = 4096;
  const File filler = File::Create(drive.Root() + "filler");
  REQUIRE(filler);
  const std::string page(kPage, 'f');
  while (filler.Write(page)) {
  }
  const auto size = filler.Size();
  REQUIRE(size >= uint64_t{kPage} * pages);
  REQUIRE(filler.Seek(static_cast<int64_t>(*size / kPage - pages) * kPage));
  REQUIRE(SetEndOfFile(filler.Get()));
}

}  // namespace

TEST_CASE("on a full drive a line is written whole or not at all, and the next one begins a line of its own") {
  struct Case {
    const char* name;
    int freePages;
    int lines;
    size_t length;
  };
  const Case cases[] = {
      {"on the first line", 1, 3, 6000},
      {"in the middle", 2, 5, 3000},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    const SmallDrive drive('S', 64);
    FillLeaving(drive, c.freePages);
    // The filler goes after the first line that fails, so that the lines after it have room.
    const Outcome outcome =
        Run(FixturePath("dllog_writer.exe") + Format(" %d %u S:\\filler", c.lines, static_cast<unsigned>(c.length)),
            drive.Root());
    CHECK(outcome.code == 1);
    const std::string log = ReadTestFile(drive.Root() + "DLLOG.LOG");
    CHECK(log.ends_with("\r\n"));
    int number = -1;
    int count = 0;
    for (const std::string_view line : SplitLines(log)) {
      INFO(std::string(line.substr(0, 40)));
      const std::string_view digits = line.substr(std::min(line.size(), size_t{11}));
      const int next = std::atoi(std::string(digits.substr(0, digits.find('.'))).c_str());
      CHECK(next > number);
      CHECK((line == WriterLine(next, c.length)));
      number = next;
      ++count;
    }
    CHECK(count == c.lines - outcome.code);
  }
}

TEST_CASE(
    "a process stopped while it holds the lock of a log holds up the writers of that log only, by any of its names") {
  const ScratchFolder scratch;
  const std::string folder = scratch / "Log Folder Of Its Own";
  REQUIRE(CreateDirectoryA(folder.c_str(), nullptr));
  const RunningProgram stuck(FixturePath("dllog_writer.exe") + " stuck", folder);
  REQUIRE(WaitUntil([&] { return PathExists(JoinPath(folder, "stuck.txt")); }));

  // This process's log lies in another folder.
  const DWORD start = GetTickCount();
  CHECK(StringToFile(nullptr, "not held up", "", 0));
  CHECK(GetTickCount() - start < 2000);

  // The same folder by other names: each writer waits for the lock and then gives its line up, rather than write it
  // where the stopped one may still write.
  const std::string names[] = {ToUpper(folder), ToLower(folder), ShortPath(folder)};
  REQUIRE(names[2] != folder);
  std::vector<std::unique_ptr<RunningProgram>> writers;
  for (const std::string& name : names) {
    writers.push_back(std::make_unique<RunningProgram>(FixturePath("dllog_writer.exe") + " 1", name));
  }
  for (const auto& writer : writers) CHECK(writer->Finish().code == 1);
  CHECK(ReadTestFile(JoinPath(folder, "DLLOG.LOG")).empty());
}

TEST_CASE("a text of 64 MB or more is written whole, or the call fails") {
  const auto sizeOfLog = [] { return File::OpenForReading("C:\\Work\\DLLOG.LOG").Size().value_or(0); };
  constexpr size_t k64MB = size_t{1} << 26;
  // The line is ten characters longer than the text.
  for (const size_t length : {k64MB - 11, k64MB - 10, k64MB + 1000}) {
    CAPTURE(length);
    const uint64_t before = sizeOfLog();
    const bool written = StringToFile(nullptr, std::string(length, 't').c_str(), "end", 0);
    const uint64_t after = sizeOfLog();
    CHECK(after == (written ? before + length + 10 : before));
    CHECK(written);
    const File log = File::OpenForReading("C:\\Work\\DLLOG.LOG");
    std::string head(6, '\0');
    std::string tail(9, '\0');
    REQUIRE(log.Seek(static_cast<int64_t>(before)));
    REQUIRE(log.ReadExactly(head.data(), head.size()));
    REQUIRE(log.Seek(-9, FILE_END));
    REQUIRE(log.ReadExactly(tail.data(), tail.size()));
    CHECK(head == "0 > tt");
    CHECK(tail == "ttt end\r\n");
  }
}
