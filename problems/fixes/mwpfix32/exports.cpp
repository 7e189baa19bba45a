// The printer fixes and their conditions.
#include "interfaces/mwpcom32.h"
#include "interfaces/mwutil32.h"
#include "problems/fixes/library_string.h"
#include "problems/fixes/mwpfix32/mwpfix32.h"
#include "problems/fixes/mwpfix32/resource.h"

namespace {

constexpr int kTargetFolderSize = 144;

const char* DriverNameOf(const ProblemElem* problem) {
  const bool named = problem && problem->parameterCount > 0 && problem->parameters;
  return named && !mw::TextOf(problem->parameters[0]).empty() ? problem->parameters[0] : nullptr;
}

void ShowError(HWND owner, UINT stringId) {
  const std::string text = LibraryString(stringId);
  if (!text.empty()) ShowMessage(owner, text.c_str(), kFixMessageCaption, MB_OK | MB_ICONERROR, 0);
}

bool CopyDriver(HWND owner, const char* driverName, ProblemElem& problem) {
  char* copiedFile = nullptr;
  const mw::ScopeExit release([&] { FreeStringSlot(&copiedFile); });
  if (LocateDriver(owner, driverName, problem.printerValue, &copiedFile) != 1 || !copiedFile) return false;
  char folder[kTargetFolderSize];
  return GetDriverTargetFolder(folder, sizeof folder) && !LibraryString(IDS_DRIVER_COPIED).empty() &&
         problem.LogFixOperation(kOpFileCopied, 1, copiedFile, folder, nullptr);
}

}  // namespace

int WINAPI LocateAndCopyTheDriver(HWND owner, DWORD, DWORD, DWORD, ProblemElem* problem) {
  const char* driverName = DriverNameOf(problem);
  if (!driverName) {
    mw::Guarded([&] { ShowError(owner, IDS_FIX_CORRUPTED); });
    return 0;
  }
  problem->fixResult = mw::Guarded(false, [&] { return CopyDriver(owner, driverName, *problem); });
  return problem->fixResult;
}

int WINAPI RunWindowsSetupProgram(HWND, DWORD, DWORD, DWORD, ProblemElem*) { return 0; }

int WINAPI is_group_fix(HWND, DWORD, DWORD, DWORD, ProblemElem* problem) {
  return problem && problem->fixScope == kGroupFix;
}

int WINAPI is_item_fix(HWND, DWORD, DWORD, DWORD, ProblemElem* problem) {
  return problem && problem->fixScope == kItemFix;
}

int WINAPI Windows95IsRunning(HWND, DWORD, DWORD, DWORD, ProblemElem*) { return 1; }

int WINAPI Windows95IsNotRunning(HWND, DWORD, DWORD, DWORD, ProblemElem*) { return 0; }

char* WINAPI ReturnCommonResStrForIndex(ProblemElem* problem, int index) {
  if (!problem) return nullptr;
  FreeStringSlot(&problem->commonString);
  char folder[kTargetFolderSize];
  if (index == kDriverTargetString && GetDriverTargetFolder(folder, sizeof folder)) {
    SetStringSlot(&problem->commonString, folder);
  }
  return problem->commonString;
}
