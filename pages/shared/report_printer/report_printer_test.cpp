// Prints through the system's PostScript driver and reads what reached the paper.
#include "pages/shared/report_printer/report_printer.h"

#include <algorithm>

#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "testkit/printer.h"
#include "testkit/testkit.h"

using namespace mw::test;

namespace {

using Texts = std::vector<std::string>;

int PrintConfirmed(const std::string& report, HWND owner = nullptr) {
  Async confirmation([] { return TestPrinter::AnswerDialog(IDOK); });
  return mw::PrintReportText(owner, mw::ThisModule(), report);
}

std::string NumberedLines(int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += mw::Format(" line %d\n", i);
  return lines;
}

void RegisterOwner(const char* name) { WritePrivateProfileStringA("Registration", "Owner Name", name, "mendwell.ini"); }

int documentsAborted = 0;

int WINAPI CountAbort(HDC printer) {
  ++documentsAborted;
  return mw::SystemCall<decltype(AbortDoc)>("gdi32.dll", "AbortDoc")(printer);
}

}  // namespace

TEST_CASE("a report has a centred title, headings and body lines, and the same again at the next print") {
  TestPrinter printer;
  RegisterOwner("Ada Byron");
  const std::string report = "\nPROBLEMS FOUND\n\n Problem 1:\n A (100%) caf\xE9.\n\n";
  const size_t temporaryFiles = mw::ListFolder(mw::TempFolder()).size();
  REQUIRE(PrintConfirmed(report) == 1);
  RegisterOwner(nullptr);
  CHECK(mw::ListFolder(mw::TempFolder()).size() == temporaryFiles);

  const Printout first = printer.TakePrintout();
  REQUIRE(first.Texts() ==
          Texts{"Problem Report", "for Ada Byron", "PROBLEMS FOUND", " Problem 1:", " A (100%) caf\xE9."});
  const PrintedLine &title = first.lines[0], &heading = first.lines[2], &body = first.lines[3];
  CHECK(title.font == "Courier-BoldOblique");
  CHECK(heading.font == "Courier-BoldOblique");
  CHECK(body.font == "Courier");
  CHECK(title.size > heading.size);
  CHECK(heading.size > body.size);
  CHECK(title.x > heading.x);
  CHECK(heading.x == body.x);
  CHECK(first.pages == 1);
  CHECK(first.frames == 1);

  REQUIRE(PrintConfirmed(report) == 1);
  const Printout second = printer.TakePrintout();
  REQUIRE(second.lines.size() == first.lines.size() - 1);
  CHECK(second.lines[0].size == title.size);
  CHECK(second.lines[2].size == body.size);
}

TEST_CASE("a long line wraps across a page end, whole and in the body font") {
  TestPrinter printer;
  std::string longLine = " ";
  for (int i = 0; i < 800; ++i) longLine += mw::Format("w%d.", i);
  REQUIRE(PrintConfirmed(NumberedLines(60) + longLine + "\n after\n") == 1);

  const Printout printout = printer.TakePrintout();
  const std::vector<PrintedLine> pieces(printout.lines.begin() + 61, printout.lines.end() - 1);
  std::string joined;
  for (const PrintedLine& piece : pieces) {
    joined += piece.text;
    CHECK(piece.font == "Courier");
    CHECK(piece.y < TestPrinter::kPageHeight);
  }
  CHECK(joined == longLine);
  CHECK(pieces.front().page == 1);
  CHECK(pieces.back().page == 2);
  CHECK(pieces[1].x > pieces[0].x);
  CHECK(printout.lines.back().y - pieces.back().y == 2 * (pieces[1].y - pieces[0].y));
  CHECK(printout.frames == 2);
}

TEST_CASE("a heading near the end of a page starts the next one") {
  TestPrinter printer;
  REQUIRE(PrintConfirmed(NumberedLines(150)) == 1);
  const int linesOnFirstPage = std::ranges::count(printer.TakePrintout().lines, 1, &PrintedLine::page) - 1;

  REQUIRE(PrintConfirmed(NumberedLines(linesOnFirstPage - 6) + "HEADING\n") == 1);
  CHECK(printer.TakePrintout().lines.back().page == 2);
  REQUIRE(PrintConfirmed(NumberedLines(linesOnFirstPage - 7) + "HEADING\n") == 1);
  CHECK(printer.TakePrintout().lines.back().page == 1);
}

TEST_CASE("a printer of low resolution prints plain lines at the left edge") {
  TestPrinter printer(200);
  REQUIRE(PrintConfirmed("HEADING\n body\n") == 1);
  const Printout printout = printer.TakePrintout();
  REQUIRE(printout.Texts() == Texts{"Problem Report", "HEADING", " body"});
  for (const PrintedLine& line : printout.lines) {
    CHECK(line.x == 0);
    CHECK(line.size == printout.lines[0].size);
  }
  CHECK(printout.frames == 0);
}

TEST_CASE("a print that is cancelled or fails aborts the document and gives the owner back") {
  static const HWND owner = CreateWindowA("Static", "Owner", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
  static constexpr auto cancel = [](HDC) WINAPI {
    const Window status = WaitForWindow("System Information");
    CHECK(status.Shows("Printing Problem Report ..."));
    CHECK(!IsWindowEnabled(owner));
    CHECK(mw::PrintReportFile(owner, mw::ThisModule(), "second", 1) == 0);
    status.Screenshot("print-status");
    status.Press("Cancel Print Job");
    return 1;
  };
  static constexpr auto fail = [](HDC) WINAPI { return SP_OUTOFDISK; };

  TestPrinter printer;
  const ImportPatch counting("AbortDoc", CountAbort);
  for (const auto endPage : {+cancel, +fail}) {
    const ImportPatch patch("EndPage", endPage);
    documentsAborted = 0;
    CHECK(PrintConfirmed(NumberedLines(300), owner) == 0);
    CHECK(documentsAborted == 1);
    CHECK(IsWindowEnabled(owner));
    CHECK(!FindWindowA(nullptr, "System Information"));
  }
}

TEST_CASE("nothing is printed after Cancel, from a file that is missing or has a long name, or in the setup") {
  TestPrinter printer;
  const ScratchFolder folder;
  const struct {
    std::string path;
    int button;
  } kCases[] = {{folder.Write("report.txt", " a"), IDCANCEL},
                {folder / "missing.txt", IDOK},
                {folder.Write("123456789.txt", " a"), IDOK},
                {"", IDOK}};
  for (const auto& each : kCases) {
    Async answer([&] { return TestPrinter::AnswerDialog(each.button); });
    CHECK(mw::PrintReportFile(nullptr, mw::ThisModule(), each.path.c_str(), 1) == 0);
    CHECK(answer.Result());
    CHECK(!printer.HasPrinted());
  }
}
