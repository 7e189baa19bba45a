// Wording, wrapping and saving the report of one problem.
#include "problems/fixes/mwdiag32/diagnosis_report.h"

#include <commdlg.h>

#include <optional>
#include <string>

#include "interfaces/mwcore32.h"
#include "problems/fixes/mwdiag32/texts.h"
#include "problems/model/asking.h"
#include "support/command_line.h"
#include "support/path.h"
#include "support/process.h"
#include "support/text.h"

namespace {

constexpr size_t kLineWidth = 78;
constexpr int kFileBufferSize = 4096;

std::string Wrapped(std::string_view text) {
  std::string lines;
  for (std::string_view rest : mw::SplitLines(text)) {
    while (!rest.empty()) {
      const size_t blank = rest.size() > kLineWidth ? rest.rfind(' ', kLineWidth) : rest.npos;
      const bool atBlank = blank != rest.npos && blank > 0;
      const std::string_view line = rest.substr(0, atBlank ? blank : kLineWidth);
      lines.append("  ").append(line).append("\r\n");
      rest.remove_prefix(line.size() + atBlank);
    }
  }
  return lines;
}

// The list gives a solution once for each of its lines.
std::string SolutionsAt(MwSolutionListBox& solutions, int index) {
  std::string report;
  std::optional<int> previousId;
  char* text = nullptr;
  int number = 0;
  for (int counter = 0, id = 0; solutions.NextSolutionLine(index, &counter, &text, &id); previousId = id) {
    if (id == previousId) continue;
    report += mw::Format("\r\n%s %d:\r\n", mw::LoadText(IDS_SOLUTION).c_str(), ++number) + Wrapped(mw::TextOf(text));
  }
  return report;
}

std::string ReportOf(MwSolutionListBox& solutions) {
  std::string report = std::string(kLineWidth, '*') + "\r\n\r\n" + TextOr(IDS_PROBLEM, "Problem:") + "\r\n";
  report += Wrapped(AskText(solutions, &MwSolutionListBox::GetDescription).value_or(""));
  char* cause = nullptr;
  for (int index = 0, id = 0; solutions.NextCause(&index, &cause, &id);) {
    report += Wrapped(mw::TextOf(cause)) + SolutionsAt(solutions, index);
  }
  return report;
}

// Empty after a cancel or an error.
std::string AskForFile(HWND owner) {
  const std::string title = mw::LoadText(IDS_SAVE_TITLE);
  const std::string filter = mw::LoadText(IDS_TEXT_FILES) + " (*.txt)" + '\0' + "*.txt" + '\0';
  const std::string folder = mw::WindowsFolder();
  char path[MAX_PATH] = "";
  OPENFILENAMEA dialog = {.lStructSize = OPENFILENAME_SIZE_VERSION_400A,
                          .hwndOwner = owner,
                          .lpstrFilter = filter.c_str(),
                          .lpstrFile = path,
                          .nMaxFile = sizeof path,
                          .lpstrInitialDir = folder.c_str(),
                          .lpstrTitle = title.c_str(),
                          .Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER,
                          .lpstrDefExt = "txt"};
  if (GetSaveFileNameA(&dialog)) return path;
  if (const DWORD error = CommDlgExtendedError()) {
    const std::string text = mw::LoadText(IDS_FILE_ERROR) + std::to_string(error);
    MessageBoxA(owner, text.c_str(), mw::LoadText(IDS_WARNING).c_str(), MB_OK | MB_ICONERROR);
  }
  return "";
}

// The last of the buffer is written only when the file is closed.
bool WriteReport(const std::string& path, const std::string& report) {
  BufferedFile* file = OpenBufferedFile(path.c_str(), BufferedFileMode::Write, kFileBufferSize);
  if (!file) return false;
  const bool written = WriteBufferedText(file, report.c_str()) >= 0;
  return CloseBufferedFile(file) == 0 && written;
}

}  // namespace

void SaveDiagnosisReport(HWND owner, MwSolutionListBox& solutions) {
  const std::string path = AskForFile(owner);
  if (path.empty()) return;
  if (!WriteReport(path, ReportOf(solutions))) {
    MessageBoxA(owner, mw::LoadText(IDS_SAVE_FAILED).c_str(), path.c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  const std::string caption = TextOr(IDS_SAVED_CAPTION, "Mendwell - Diagnosis");
  if (MessageBoxA(owner, mw::LoadText(IDS_SAVED).c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    mw::StartCommand("notepad " + mw::QuoteIfNeeded(path));
  }
}
