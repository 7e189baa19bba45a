// From the print dialog to the end of the document.
#include "pages/shared/report_printer/report_printer.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "interfaces/mwcore32.h"
#include "pages/shared/report_printer/report_layout.h"
#include "pages/shared/report_printer/report_printer.rh"
#include "pages/shared/report_printer/status_dialog.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {
namespace {

constexpr size_t kLongestFileName = 12;
constexpr size_t kLongestOwnerName = 50;

bool isPrinting = false;

// Empty after a cancel.
CreatedDc AskForPrinter(HWND owner, DWORD extraFlags) {
  PRINTDLGA dialog = {
      .lStructSize = sizeof dialog, .hwndOwner = owner, .Flags = PD_RETURNDC | PD_HIDEPRINTTOFILE | extraFlags};
  const bool chosen = PrintDlgA(&dialog);
  const GlobalMemory mode(dialog.hDevMode);
  const GlobalMemory names(dialog.hDevNames);
  return CreatedDc(chosen ? dialog.hDC : nullptr);
}

// Empty when no owner is registered.
std::string OwnerLine() {
  char folder[MAX_PATH];
  if (!CopyText(folder, WindowsFolder()) || !AddTrailingBackslash(folder, sizeof folder)) return "";
  const std::string name = ReadIniString(std::string(folder) + "mendwell.ini", "Registration", "Owner Name");
  return name.empty() ? "" : "for " + name.substr(0, kLongestOwnerName);
}

std::optional<std::string> ReadReport(const char* path) {
  const size_t nameLength = TextOf(GetFileNamePart(path)).size();
  return nameLength > 0 && nameLength <= kLongestFileName ? ReadWholeFile(path) : std::nullopt;
}

bool PrintPages(HDC printer, const std::string& title, std::string_view report) {
  // Not every driver calls the abort procedure between the pages.
  const auto keepPrinting = [&] { return PrintStatusDialog::KeepPrinting(printer, 0); };
  ReportLayout layout(printer);
  const auto print = [&](std::string_view line) { return keepPrinting() && layout.PrintLine(line); };
  // Empty lines at the end could only add an empty page.
  return layout.Begin(title, OwnerLine()) && std::ranges::all_of(SplitLines(TrimRight(report, "\r\n")), print) &&
         layout.End() && keepPrinting();
}

bool Print(HWND owner, HINSTANCE resources, const char* path, bool titled) {
  const bool setupOnly = TextOf(path).empty();
  const CreatedDc printer = AskForPrinter(owner, setupOnly ? PD_PRINTSETUP : 0);
  if (!printer || setupOnly) return false;

  const PrintStatusDialog status(owner, resources);
  const std::optional<std::string> report = ReadReport(path);
  if (!report) return false;
  SetAbortProc(printer.Get(), PrintStatusDialog::KeepPrinting);
  const DOCINFOA document = {.cbSize = sizeof document, .lpszDocName = path};
  if (StartDocA(printer.Get(), &document) <= 0) return false;

  ScopeExit abandon([&] { AbortDoc(printer.Get()); });
  if (!PrintPages(printer.Get(), titled ? LoadText(IDS_REPORT_TITLE, resources) : "", *report)) return false;
  abandon.Dismiss();
  return EndDoc(printer.Get()) > 0;
}

}  // namespace

int PrintReportFile(HWND owner, HINSTANCE resources, const char* path, int titled) {
  if (isPrinting) return 0;
  isPrinting = true;
  const bool printed = Guarded(false, [&] { return Print(owner, resources, path, titled); });
  isPrinting = false;
  return printed;
}

int PrintReportText(HWND owner, HINSTANCE resources, std::string_view text) {
  const Malloced<char> path(_tempnam(TempFolder().c_str(), "mw"));
  if (!path) return 0;
  File file = File::Create(path.get());
  if (!file) return 0;
  const ScopeExit removal([&] { DeleteFileA(path.get()); });
  const bool written = file.Write(text);
  return file.Close() && written && PrintReportFile(owner, resources, path.get(), 1);
}

}  // namespace mw
