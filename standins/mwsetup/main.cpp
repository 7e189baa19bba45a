// mwsetup.exe registers the suite in the folder where it lies; with /remove it takes that back. With /quiet it shows
// no window and prints what failed. Exit codes: 0 done, 1 some step failed, 2 unknown switch, 3 the user said no.
#include <windows.h>

#include <cstdio>
#include <ranges>

#include "standins/mwsetup/steps.h"
#include "support/command_line.h"
#include "support/path.h"
#include "support/text.h"

namespace setup {
namespace {

enum ExitCode { kDone = 0, kFailed = 1, kUsage = 2, kDeclined = 3 };

constexpr char kTitle[] = "Mendwell Setup";
constexpr char kUsageText[] = "Usage: mwsetup [/remove] [/quiet]";
constexpr char kRemoveQuestion[] = "Remove Mendwell and its settings from Windows?\n\nYour undo archives are kept.";

struct Options {
  bool remove = false;
  bool quiet = false;
  bool understood = true;
};

Options ReadOptions() {
  Options options;
  for (const std::string& word : mw::OwnArguments()) {
    if (mw::EqualNoCase(word, "/remove")) {
      options.remove = true;
    } else if (mw::EqualNoCase(word, "/quiet")) {
      options.quiet = true;
    } else {
      options.understood = false;
    }
  }
  return options;
}

// These two return a line for each step that failed.
std::string Install(const std::string& folder) {
  std::string failures;
  for (const Step* step : kSteps) {
    if (!step->install(folder)) failures += mw::Format("Could not register %s.\n", step->subject);
  }
  return failures;
}

std::string Remove(const std::string& folder) {
  std::string failures;
  for (const Step* step : kSteps | std::views::reverse) {
    if (!step->remove(folder)) failures += mw::Format("Could not remove %s.\n", step->subject);
  }
  return failures;
}

ExitCode Finish(const Options& options, ExitCode code, const std::string& text) {
  if (!options.quiet) {
    MessageBoxA(nullptr, text.c_str(), kTitle, code == kDone ? MB_ICONINFORMATION : MB_ICONERROR);
  } else if (code != kDone) {
    std::fputs(text.c_str(), stderr);
  }
  return code;
}

ExitCode Run() {
  const Options options = ReadOptions();
  if (!options.understood) return Finish(options, kUsage, kUsageText);
  if (options.remove && !options.quiet &&
      MessageBoxA(nullptr, kRemoveQuestion, kTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    return kDeclined;
  }
  const std::string folder = mw::ModuleFolder(nullptr);
  const std::string failures = options.remove ? Remove(folder) : Install(folder);
  if (!failures.empty()) return Finish(options, kFailed, failures);
  return Finish(
      options, kDone,
      options.remove
          ? "Mendwell has been removed from Windows. Its files and your undo archives are still in " + folder + "."
          : "Mendwell is ready to use from " + folder + ".");
}

}  // namespace
}  // namespace setup

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return setup::Run(); }
