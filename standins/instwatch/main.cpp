// InstWatch: watches a program, and tells the user how that went.
#include <cstdio>

#include "interfaces/instwatch.h"
#include "standins/instwatch/monitor_window.h"
#include "standins/instwatch/resource.h"
#include "standins/instwatch/settings_dialog.h"
#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/process.h"
#include "support/text.h"

namespace instwatch {
namespace {

constexpr size_t kMostLinesInBox = 12;

int ShowBox(const std::string& text, UINT style) {
  return MessageBoxA(nullptr, text.c_str(), mw::LoadText(IDS_TITLE).c_str(), style | MB_SETFOREGROUND);
}

// A run that was to ask nothing and show nothing has nobody to close a box.
bool HasUser(const Options& options) { return !options.asksNothing || options.showsIcon || options.showsProgress; }

void Complain(const std::string& text, bool inBox) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (inBox) ShowBox(text, MB_ICONWARNING);
}

bool RunUnwatched(const Options& options) { return options.processId == 0 && mw::StartCommand(options.command); }

// What could not be recorded, under its heading; nothing when all was.
std::vector<std::string> LostLines(const Outcome& outcome) {
  if (outcome.unrecorded.empty()) return {};
  std::vector<std::string> lines = outcome.unrecorded;
  lines.insert(lines.begin(), mw::LoadText(IDS_UNRECORDED));
  return lines;
}

// The note stays beside the archive after the message has gone.
void KeepNote(const Options& options, const std::string& archive, const std::vector<std::string>& lost) {
  const std::string note = std::string(mw::StemOf(archive)) + kNoteExtension;
  const std::string path = mw::JoinPath(mw::FolderOf(archive), note);
  const std::string earlier = options.appends ? mw::ReadWholeFile(path).value_or("") : "";
  mw::SaveFile(path, earlier + mw::Join(lost, "\r\n") + "\r\n");
}

std::string BoxText(const std::string& message, std::vector<std::string> lost) {
  if (lost.size() > kMostLinesInBox) {
    const size_t omitted = lost.size() - kMostLinesInBox;
    lost.resize(kMostLinesInBox);
    lost.push_back(mw::Format(mw::LoadText(IDS_MORE).c_str(), omitted));
  }
  return lost.empty() ? message : message + "\n\n" + mw::Join(lost, "\n");
}

std::string MainMessage(const Options& options, const Outcome& outcome, bool isComplete) {
  if (!outcome.failure.empty()) {
    // The second half of a setup must run even when it cannot be watched: nobody else will start it.
    const bool goesOn = options.appends && !outcome.wasWatched && RunUnwatched(options);
    return outcome.failure + (goesOn ? " " + mw::LoadText(IDS_RUNS_UNWATCHED) : "");
  }
  const UINT text = !outcome.archive.empty() ? (isComplete ? IDS_ARCHIVED : IDS_ARCHIVED_IN_PART)
                                             : (isComplete ? IDS_NO_CHANGES : IDS_NOTHING_ARCHIVED);
  return mw::Format(mw::LoadText(text).c_str(), outcome.archive.c_str());
}

// However the run ended, the message says whether all was recorded, and what was not is listed.
int Report(const Options& options, const Outcome& outcome) {
  const std::vector<std::string> lost = LostLines(outcome);
  const bool isComplete = lost.empty();
  const bool hasFailed = !outcome.failure.empty();
  const bool isArchived = !hasFailed && !outcome.archive.empty();
  const std::string message = MainMessage(options, outcome, isComplete);
  std::fprintf(hasFailed ? stderr : stdout, "%s\n", message.c_str());
  if (isComplete && !hasFailed) return kExitDone;

  if (!isComplete) std::fprintf(stderr, "%s\n", mw::Join(lost, "\n").c_str());
  if (!isComplete && isArchived) KeepNote(options, outcome.archive, lost);
  if (HasUser(options)) ShowBox(BoxText(message, lost), MB_ICONWARNING);
  return isArchived ? kExitIncomplete : kExitFailed;
}

int Watch(const Options& options) {
  if (!options.asksNothing) {
    const std::string question = mw::Format(mw::LoadText(IDS_ASK).c_str(), options.ProgramName().c_str());
    const int answer = ShowBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) RunUnwatched(options);
    if (answer != IDYES) return kExitDeclined;
  }
  const auto outcome = MonitorWindow(options).Record();
  const std::string noThread = mw::Format(mw::LoadText(IDS_START_FAILED).c_str(), IMON_ERR_MEMORY);
  return Report(options, outcome.value_or(Outcome{.failure = noThread}));
}

int Main() {
  const std::string_view arguments = mw::ArgumentsOf(GetCommandLineA());
  const auto options = ParseOptions(arguments);
  if (!options) {
    Complain(mw::LoadText(IDS_USAGE), mw::FindNoCase(arguments, "/automonitor") == arguments.npos);
    return kExitUsage;
  }
  if (options->showsSettings) return SettingsDialog().RunModal(IDD_SETTINGS, nullptr) > 0 ? kExitDone : kExitFailed;
  return Watch(*options);
}

}  // namespace
}  // namespace instwatch

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int) { return mw::Guarded(instwatch::kExitFailed, instwatch::Main); }
