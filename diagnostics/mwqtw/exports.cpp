// The QuickTime check, whose key is the installed version.
#include "diagnostics/mmcheck/check_run.h"
#include "diagnostics/mmcheck/comparisons.h"
#include "diagnostics/mmcheck/resource.h"
#include "diagnostics/mmcheck/support_files.h"
#include "diagnostics/mwqtw/mwqtw.h"
#include "support/path.h"
#include "support/text.h"

namespace mw::mmcheck {
namespace {

constexpr Package kQuickTime{kQuickTimeScript, "MwQTW.log", "Qtw - Parser Error", IDS_QUICKTIME_DRIVER};

struct Installed {
  std::string version;
  std::string path;
};

// The entry whose file has the listed size and date. The last entry needs only its file, so that a version newer than
// the script is taken for the newest that the script knows.
std::optional<Installed> CheckInstalledVersion(const ScriptFile& script) {
  const int total = script.Total("Version");
  for (int number = 1; number <= total; ++number) {
    const VersionEntry listed = ParseVersionEntry(script.Entry("Version", number));
    Installed entry{listed.version, ExpandPathVariable(listed.path, kVersionPathWidth)};
    const auto facts = FactsOf(entry.path);
    if (facts && (number == total || (facts->HasSize(listed.size) && facts->written == ParseDate(listed.date)))) {
      return entry;
    }
  }
  return std::nullopt;
}

void NoteOutOfDate(const std::string& installed, const std::string& latest) {
  const std::string note = Format(
      "The QuickTime Movie Player program found on your computer is version %s. The latest available version is %s. "
      "To check your version yourself, run QuickTime Movie Player from the Start Menu and choose About Movie Player "
      "from the Help menu.",
      installed.c_str(), latest.c_str());
  WindowsIniFile(kResultFile).Write("OutOfDate", "QuickTime", note);
}

DWORD CheckQuickTime() {
  CheckRun run(kQuickTime);
  const auto installed = CheckInstalledVersion(run.Script());
  const std::string latest = run.Script().Value("Latest Version", "Version");
  if (!installed || installed->version.empty() || latest.empty()) {
    run.Trace("QuickTime Check Section", "(not found)");
    return run.Check("File");
  }

  const bool outOfDate = CompareVersions(latest, installed->version) > 0;
  if (outOfDate) NoteOutOfDate(installed->version, latest);
  const std::string key = std::string(FileNameOf(installed->path)) + " " + installed->version;
  run.TraceKey(key);
  return run.Check(key) | (outOfDate ? DWORD{kOutOfDate} : 0);
}

}  // namespace
}  // namespace mw::mmcheck

DWORD WINAPI mwqtw32func(DWORD, DWORD) { return mw::Guarded(0, mw::mmcheck::CheckQuickTime); }
