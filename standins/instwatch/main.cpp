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

void ReportUnrecorded(const Options& options, const Outcome& outcome) {
  std::vector<std::string> lines = outcome.unrecorded;
  lines.insert(lines.begin(), mw::LoadText(IDS_UNRECORDED));
  Complain(mw::Join(lines, "\n"), false);
  if (!outcome.archive.empty()) {
    const std::string note = std::string(mw::StemOf(outcome.archive)) + kNoteExtension;
    const std::string path = mw::JoinPath(mw::FolderOf(outcome.archive), note);
    const std::string earlier = options.appends ? mw::ReadWholeFile(path).value_or("") : "";
    mw::SaveFile(path, earlier + mw::Join(lines, "\r\n") + "\r\n");
  }
  if (lines.size() > kMostLinesInBox) {
    const size_t omitted = lines.size() - kMostLinesInBox;
    lines.resize(kMostLinesInBox);
    lines.push_back(mw::Format(mw::LoadText(IDS_MORE).c_str(), omitted));
  }
  if (HasUser(options)) ShowBox(mw::Join(lines, "\n"), MB_ICONWARNING);
}

int Report(const Options& options, const Outcome& outcome) {
  if (!outcome.failure.empty()) {
    // The second half of a setup must run even when it cannot be watched: nobody else will start it.
    const bool goesOn = options.appends && !outcome.wasWatched && RunUnwatched(options);
    Complain(outcome.failure + (goesOn ? " " + mw::LoadText(IDS_RUNS_UNWATCHED) : ""), HasUser(options));
    return kExitFailed;
  }
  const bool isArchived = !outcome.archive.empty();
  std::puts(
      mw::Format(mw::LoadText(isArchived ? IDS_ARCHIVED : IDS_NO_CHANGES).c_str(), outcome.archive.c_str()).c_str());
  if (outcome.unrecorded.empty()) return kExitDone;
  ReportUnrecorded(options, outcome);
  return isArchived ? kExitDone : kExitFailed;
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
