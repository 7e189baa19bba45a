// Judges QuickTime by the version of its main library in the system folder.
#include "interfaces/vidcheck.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/version.h"

using namespace mw;

namespace {

// The newer generation first.
constexpr const char* kMainLibraries[] = {"QuickTime.qts", "QTIM32.DLL"};
constexpr Version kOldestUsable = {2, 1, 0, 0};

QuickTimeState ExamineQuickTime() {
  for (const char* name : kMainLibraries) {
    const std::string path = JoinPath(SystemFolder(), name);
    if (!IsFile(path)) continue;
    const auto info = VersionInfo::Of(path);
    const auto version = info ? info->FileVersion() : std::nullopt;
    if (!version) return QuickTimeState::Damaged;
    return *version < kOldestUsable ? QuickTimeState::OutOfDate : QuickTimeState::Usable;
  }
  return QuickTimeState::NotInstalled;
}

}  // namespace

QuickTimeState WINAPI QTWinstalled() { return Guarded(QuickTimeState::NotInstalled, ExamineQuickTime); }
