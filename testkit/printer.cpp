#include "testkit/printer.h"

#include <doctest/doctest.h>
#include <winspool.h>

#include <cstdio>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "testkit/desktop.h"
#include "testkit/programs.h"
#include "testkit/scratch.h"

namespace mw::test {
namespace {

constexpr char kDriverFolder[] = "spool\\drivers\\w32x86\\3\\";

// Letter paper, and the fonts that the driver knows without their files.
constexpr char kDescription[] = R"ppd(*PPD-Adobe: "4.3"
*NickName: "Test printer"
*LanguageLevel: "2"
*DefaultResolution: %ddpi
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize [612 792]>> setpagedevice"
*CloseUI: *PageSize
*ImageableArea Letter/Letter: "18 36 594 756"
*PaperDimension Letter/Letter: "612 792"
*DefaultFont: Courier
*Font Courier: Standard "(001.004)" Standard ROM
*Font Courier-Bold: Standard "(001.004)" Standard ROM
*Font Courier-Oblique: Standard "(001.004)" Standard ROM
*Font Courier-BoldOblique: Standard "(001.004)" Standard ROM
)ppd";

// Otherwise the driver would download the outlines of whatever fonts the build machine has.
void UseOwnFontsOnly(const std::string& printer) {
  const std::string table =
      R"(System\CurrentControlSet\Control\Print\Printers\)" + printer + R"(\PrinterDriverData\FontSubTable)";
  for (const char* face : {"Courier", "System"}) REQUIRE(WriteRegString(HKEY_LOCAL_MACHINE, table, face, "Courier"));
}

// The driver names each character. A letter is its own name, and a name that is missing here stays in braces.
std::string CharacterNamed(std::string_view name) {
  constexpr std::string_view kFromBlank =
      "space exclam quotedbl numbersign dollar percent ampersand quotesingle parenleft parenright asterisk plus comma "
      "hyphen period slash zero one two three four five six seven eight nine colon semicolon less equal greater "
      "question at";
  constexpr std::pair<std::string_view, char> kOthers[] = {{"bracketleft", '['},  {"backslash", '\\'},
                                                           {"bracketright", ']'}, {"underscore", '_'},
                                                           {"asciitilde", '~'},   {"eacute", '\xE9'}};
  if (name.size() == 1) return std::string(name);
  char character = ' ';
  for (const std::string_view known : Split(kFromBlank, ' ')) {
    if (known == name) return {character};
    ++character;
  }
  for (const auto& [known, other] : kOthers) {
    if (known == name) return {other};
  }
  return "{" + std::string(name) + "}";
}

Printout ReadPostScript(std::string_view program) {
  Printout printout;
  PrintedLine next = {};
  bool inText = false;
  for (const std::string_view line : SplitLines(program.substr(program.find("%%EndProlog")))) {
    const std::string command(line);
    const std::string_view firstName = TrimLeft(line.substr(0, line.find(' ')), "/");
    if (line.starts_with("%%Page:")) next.page = ++printout.pages;
    if (line.ends_with(" findfont")) next.font = firstName;
    if (line.starts_with("[")) std::sscanf(command.c_str(), "[%d 0 0", &next.size);
    if (line.ends_with(" moveto")) std::sscanf(command.c_str(), "%d %d", &next.x, &next.y);
    if (line == "stroke") ++printout.frames;

    const bool isCharacter = line.ends_with(" glyphshow");
    if (isCharacter && !inText) printout.lines.push_back(next);
    if (isCharacter) printout.lines.back().text += CharacterNamed(firstName);
    inText = isCharacter;
  }
  return printout;
}

}  // namespace

std::vector<std::string> Printout::Texts() const {
  std::vector<std::string> texts;
  for (const PrintedLine& line : lines) texts.push_back(line.text);
  return texts;
}

TestPrinter::TestPrinter(int resolution) : outputPath_(UnusedPath(CurrentFolder(), ".ps")) {
  // The driver remembers a printer's description by its name.
  std::string name = Format("Test printer %d", resolution);
  std::string description = Format("test%d.ppd", resolution);
  WriteTestFile(JoinPath(SystemFolder(), kDriverFolder + description), Format(kDescription, resolution));
  UseOwnFontsOnly(name);

  char driverFile[] = "wineps.drv";
  char processor[] = "WinPrint";
  char dataType[] = "RAW";
  DRIVER_INFO_3A driver = {.cVersion = 3,
                           .pName = name.data(),
                           .pDriverPath = driverFile,
                           .pDataFile = description.data(),
                           .pConfigFile = driverFile,
                           .pDefaultDataType = dataType};
  REQUIRE(AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver)));
  PRINTER_INFO_2A printer = {.pPrinterName = name.data(),
                             .pPortName = outputPath_.data(),
                             .pDriverName = name.data(),
                             .pPrintProcessor = processor,
                             .pDatatype = dataType};
  printer_ = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
  REQUIRE(printer_);
  REQUIRE(WriteProfileStringA("windows", "device", Join({name, driverFile, outputPath_}, ",").c_str()));
}

TestPrinter::~TestPrinter() {
  WriteProfileStringA("windows", "device", nullptr);
  DeletePrinter(printer_);
  ClosePrinter(printer_);
  RemoveFile(outputPath_);
}

bool TestPrinter::AnswerDialog(int button) {
  HWND dialog = nullptr;
  const auto isShown = [&](const char* title) { return IsWindowVisible(dialog = FindWindowA("#32770", title)); };
  if (!WaitUntil([&] { return isShown("Print") || isShown("Print Setup"); })) return false;
  return PostMessageA(dialog, WM_COMMAND, button, 0);
}

bool TestPrinter::HasPrinted() const { return PathExists(outputPath_); }

Printout TestPrinter::TakePrintout() const {
  std::string program;
  const bool whole = WaitUntil([&] {
    program = ReadWholeFile(outputPath_).value_or("");
    return program.find("%%EOF") != std::string::npos && RemoveFile(outputPath_);
  });
  if (!whole) FAIL("no document was printed");
  return ReadPostScript(program);
}

}  // namespace mw::test
