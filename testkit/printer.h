// A printer with the system's PostScript driver, whose paper is a file. It works on the NT machines only.
//   TestPrinter printer;
//   host.Press("Print...");
//   REQUIRE(TestPrinter::AnswerDialog(IDOK));
//   CHECK(printer.TakePrintout().Texts() == ...);
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace mw::test {

// What one call has put on the paper. Measures are in the printer's pixels, and pages count from 1.
struct PrintedLine {
  int page;
  int x;
  int y;
  std::string font;
  int size;
  std::string text;
};

struct Printout {
  int pages = 0;
  int frames = 0;  // rectangles
  std::vector<PrintedLine> lines;

  std::vector<std::string> Texts() const;
};

// The default printer of every process, for as long as it lives.
class TestPrinter {
 public:
  static constexpr int kDefaultResolution = 300;
  static constexpr int kPageHeight = 11 * kDefaultResolution;

  explicit TestPrinter(int resolution = kDefaultResolution);
  TestPrinter(const TestPrinter&) = delete;
  TestPrinter& operator=(const TestPrinter&) = delete;
  ~TestPrinter();

  // Presses a button of the Print or Print Setup dialog of any process, from any thread. False when none comes.
  static bool AnswerDialog(int button);

  bool HasPrinted() const;

  // Waits for a whole document, and takes it out of the printer.
  Printout TakePrintout() const;

 private:
  std::string outputPath_;
  HANDLE printer_ = nullptr;
};

}  // namespace mw::test
