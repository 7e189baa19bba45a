// The texts of mwundo.
#include "standins/mwundo/report.h"

#include <algorithm>

#include "interfaces/instwatch.h"
#include "support/file.h"
#include "support/path.h"
#include "support/text.h"
#include "undo/engine/util/dlutil.h"

namespace mwundo {
namespace {

// An edit control of Windows 9x holds no more.
constexpr size_t kLongestEditText = 30'000;

constexpr struct {
  DWORD RestoreCounters::*counter;
  const char* text;
} kCounterLines[] = {
    {&RestoreCounters::filesDeleted, "Files deleted"},
    {&RestoreCounters::filesReplaced, "Files set back to their earlier version"},
    {&RestoreCounters::filesBroughtBack, "Files brought back"},
    {&RestoreCounters::foldersRemoved, "Folders removed"},
    {&RestoreCounters::foldersCreated, "Folders brought back"},
    {&RestoreCounters::valuesDeleted, "Registry values deleted"},
    {&RestoreCounters::valuesSetBack, "Registry values set back"},
    {&RestoreCounters::valuesWrittenBack, "Registry values brought back"},
    {&RestoreCounters::keysDeleted, "Registry keys deleted"},
    {&RestoreCounters::keysCreated, "Registry keys brought back"},
    {&RestoreCounters::fileDeletionsArranged, "Files in use, to be deleted at the restart"},
    {&RestoreCounters::fileReplacementsArranged, "Files in use, to be set back at the restart"},
    {&RestoreCounters::folderRemovalsArranged, "Folders to be removed at the restart"},
};

constexpr struct {
  DWORD action;
  const char* text;
} kActionLines[] = {
    {IRESTLIB_ACTION_DELETE, "To be deleted"},
    {IRESTLIB_ACTION_REPLACE, "To be set back"},
    {IRESTLIB_ACTION_RESTORE, "To be brought back"},
};

std::string CountLine(const char* text, unsigned long count) {
  return count != 0 ? mw::Format("  %s: %lu\n", text, count) : "";
}

bool IsLeftAlone(const Change& change) { return !change.selected && change.action != IRESTLIB_ACTION_NONE; }

const char* RiskNote(const Change& change) {
  if (change.risk == IRESTLIB_RISK_HIGH) return "  (high risk)";
  return change.risk == IRESTLIB_RISK_MEDIUM ? "  (medium risk)" : "";
}

std::string Failures(const Result& result) {
  if (result.counters.failures == 0) return "";
  std::string text = mw::Format("\nSteps that failed: %lu\n", result.counters.failures);
  for (const std::string& path : result.failedPaths) text += "  " + path + "\n";
  return text +
         "\nA folder or key stays while anything is left in it. A file stays as it is when the disk is full, the file "
         "is protected or its saved version is damaged. You can undo this installation again once that is put "
         "right.\n";
}

}  // namespace

std::string Heading(const UndoJob& job) {
  const std::string file(mw::FileNameOf(job.Archive()));
  const ArchiveHeader& header = job.Header();
  if (header.version == 0) return file + "\n";
  return std::string(header.description) + "\nRecorded " + RecordedAt(header) + " in " + file + "\n";
}

std::string RecordedAt(const ArchiveHeader& header) {
  char time[MAX_PATH];
  return DLUTIL_FileTimeToSZ(&header.creationTime, time, sizeof time) ? time : "";
}

std::string Listing(const std::vector<Change>& changes) {
  std::string text;
  for (const Change& change : changes) {
    const char* note = change.action == IRESTLIB_ACTION_NONE ? "  (nothing to undo)" : RiskNote(change);
    text += mw::Format("%-14s  %-14s  %s%s\n", change.state.c_str(), change.kind.c_str(), change.name.c_str(), note);
  }
  return text;
}

std::string Proposal(const std::vector<Change>& changes) {
  std::string counts;
  for (const auto& [action, text] : kActionLines) {
    const auto isPlanned = [&](const Change& change) { return change.selected && change.action == action; };
    counts += CountLine(text, std::ranges::count_if(changes, isPlanned));
  }
  counts += CountLine("To be left as they are", std::ranges::count_if(changes, IsLeftAlone));
  if (counts.empty()) return "There is nothing to undo.\n";

  const std::string warnings = Warnings(changes);
  return "Files, folders and settings\n" + counts + "\n" +
         (warnings.empty() ? "Nothing has changed since the installation that would make its undo risky.\n" : warnings);
}

std::string Warnings(const std::vector<Change>& changes) {
  std::string text;
  for (const Change& change : changes) {
    if (!change.NeedsAttention()) continue;
    const char* plan = change.action == IRESTLIB_ACTION_DELETE ? "will be deleted" : "will be set back";
    const bool isUndone = change.selected && change.action != IRESTLIB_ACTION_NONE;
    text += mw::Format("  %s %s\n    %s\n", change.name.c_str(), isUndone ? plan : "will be left as it is",
                       change.explanation.c_str());
  }
  return text.empty() ? "" : "These need your attention:\n" + text;
}

std::string SystemFileWarnings(const std::vector<Change>& changes) {
  std::string text;
  for (const Change& change : changes) {
    if (!change.HitsSystemFile()) continue;
    const char* plan = change.action == IRESTLIB_ACTION_DELETE ? "will be deleted" : "will be set back";
    text += mw::Format("  %s %s\n", change.name.c_str(), plan);
  }
  return text.empty() ? ""
                      : "Other programs may use these files of the Windows and system folders, and without the list of "
                        "shared files that cannot be told:\n" +
                            text;
}

std::string Outcome(const Result& result, const std::vector<Change>& changes) {
  std::string text = !result.finished                ? "The undo was stopped. What was done stays done.\n"
                     : result.counters.failures != 0 ? "The undo is not complete.\n"
                                                     : "The undo has finished.\n";
  for (const auto& [counter, line] : kCounterLines) text += CountLine(line, result.counters.*counter);
  text += CountLine("INI sections and entries undone", result.iniEdits);
  text += CountLine("Left as they are", std::ranges::count_if(changes, IsLeftAlone));
  if (result.NeedsRestart()) text += "\nRestart Windows to complete the undo.\n";
  return text + Failures(result);
}

std::string Unrecorded(const UndoJob& job) {
  const std::string name = std::string(mw::StemOf(job.Archive())) + instwatch::kNoteExtension;
  const auto note = mw::ReadWholeFile(mw::JoinPath(mw::FolderOf(job.Archive()), name));
  return note ? "\n" + mw::ReplaceAll(*note, "\r\n", "\n") : "";
}

std::string UnusableArchive(const std::string& archive) {
  return archive +
         " cannot be used. It is missing, damaged or not an undo archive, or its folder is full or write-protected.\n"
         "Nothing has been changed.\n";
}

std::string ForEditControl(const std::string& text) {
  const std::string lines = mw::ReplaceAll(text, "\n", "\r\n");
  return lines.size() <= kLongestEditText ? lines : lines.substr(0, lines.rfind('\n', kLongestEditText) + 1) + "...";
}

}  // namespace mwundo
