// mwundo.exe, the undo application. kUsage tells how it is started.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "standins/mwundo/archive_list.h"
#include "standins/mwundo/report.h"
#include "standins/mwundo/resource.h"
#include "standins/mwundo/undo_dialog.h"
#include "support/command_line.h"
#include "support/text.h"
#include "support/window.h"

namespace mwundo {
namespace {

// Narrow enough for the text window.
constexpr char kUsage[] = R"(Usage:
  mwundo                       lists the undo archives
  mwundo ARCHIVE               shows the analysis of an archive
                               and offers its undo
  mwundo /list ARCHIVE         prints the recorded changes
  mwundo /unattended ARCHIVE [/force]
                               undoes without a window; /force
                               also when that is risky
Exit codes: 0 done, 1 some step failed, 2 not a usable archive,
3 needs /force.
)";

constexpr char kNoDatabase[] =
    "Files that other programs use could not be recognised: the list of them has not been made yet. Open the archive "
    "in the window of mwundo, without a switch, to make it.\n";

struct Options {
  bool list = false;
  bool unattended = false;
  bool force = false;
  std::vector<std::string> others;

  bool IsValid() const {
    return others.size() == 1 && !others[0].starts_with('/') && !(list && unattended) && (unattended || !force);
  }
};

Options ReadOptions(const std::vector<std::string>& words) {
  Options options;
  for (const std::string& word : words) {
    if (mw::EqualNoCase(word, "/list")) {
      options.list = true;
    } else if (mw::EqualNoCase(word, "/unattended")) {
      options.unattended = true;
    } else if (mw::EqualNoCase(word, "/force")) {
      options.force = true;
    } else {
      options.others.push_back(word);
    }
  }
  return options;
}

class TextDialog : public mw::Dialog {
 public:
  explicit TextDialog(const std::string& text) : text_(ForEditControl(text)) {}

 private:
  bool OnInit() override {
    SetProgramIcon(Window());
    SendMessageA(Item(IDC_REPORT), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
    SetItemText(IDC_REPORT, text_);
    // The text comes first in the tab order, but with the focus it would show all selected.
    SetFocus(Item(IDOK));
    return false;
  }

  const std::string text_;
};

// A program with windows has a standard output only when it is redirected. Without one, the text gets a window.
void Print(const std::string& text, bool mayShowWindow) {
  const std::string lines = mw::ReplaceAll(text, "\n", "\r\n");
  DWORD written = 0;
  const bool printed = WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), lines.data(), lines.size(), &written, nullptr);
  if (!printed && mayShowWindow) TextDialog(text).RunModal(IDD_TEXT, nullptr);
}

struct Answer {
  ExitCode code;
  std::string text;
};

Answer RunWithoutDialog(const Options& options) {
  UndoJob job(options.others[0]);
  if (!job.Analyze()) return {kExitUnusable, UnusableArchive(job.Archive())};
  const std::vector<Change> changes = job.Changes();
  const std::string notes = (job.LacksDatabase() ? "\n" + std::string(kNoDatabase) : "") + Unrecorded(job);
  // Without the database a library that other programs import looks like any other file, so it is named first.
  const std::string systemFiles = job.LacksDatabase() ? SystemFileWarnings(changes) : "";
  if (options.list) return {kExitDone, Heading(job) + systemFiles + Listing(changes) + notes};

  if (!options.force && (!systemFiles.empty() || std::ranges::any_of(changes, &Change::NeedsAttention))) {
    return {kExitNeedsForce, systemFiles + Warnings(changes) +
                                 "Nothing has been changed. Open the archive without /unattended to "
                                 "choose what is undone, or add /force to go ahead as shown.\n" +
                                 notes};
  }
  const Result result = job.Undo();
  return {result.Code(), Outcome(result, changes) + notes};
}

ExitCode Run() {
  InitCommonControls();
  const std::vector<std::string> words = mw::OwnArguments();
  if (words.empty()) {
    ShowArchiveList();
    return kExitDone;
  }
  const Options options = ReadOptions(words);
  if (options.IsValid() && !options.list && !options.unattended) return ShowArchive(nullptr, options.others[0]);

  const Answer answer = options.IsValid() ? RunWithoutDialog(options) : Answer{kExitUnusable, kUsage};
  Print(answer.text, !options.unattended);
  return answer.code;
}

}  // namespace
}  // namespace mwundo

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return mw::Guarded(mwundo::kExitFailed, mwundo::Run); }
