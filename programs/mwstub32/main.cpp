// Stands in the place of an archived application, and hands the wish to restore it to the suite's launcher.
#include <algorithm>

#include "programs/mwstub32/launcher.h"
#include "programs/mwstub32/resource.h"
#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"

namespace {

constexpr UINT kFirstExecSuccess = 32;

int Say(const std::string& ownPath, UINT text, UINT style = MB_OK | MB_ICONINFORMATION) {
  return MessageBoxA(nullptr, mw::LoadText(text).c_str(), ownPath.c_str(), style);
}

bool HasArchive(const std::string& ownPath) {
  const auto entries = mw::ListFolder(mw::JoinPath(mw::FolderOf(ownPath), "mendwell"), "*.0*");
  return !std::ranges::all_of(entries, &mw::FolderEntry::IsFolder);
}

void RequestRestore(const std::string& ownPath) {
  const auto launcher = stub::FindLauncher(stub::RunningPrograms());
  if (!launcher) {
    Say(ownPath, IDS_NO_LAUNCHER);
    return;
  }
  const std::string command = mw::QuoteIfNeeded(*launcher) + " /sa /r \"" + ownPath + "\"";
  if (WinExec(command.c_str(), SW_SHOW) < kFirstExecSuccess) Say(ownPath, IDS_START_FAILED);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::string ownPath = mw::ModulePath(nullptr);
  if (ownPath.empty()) return 0;
  if (!HasArchive(ownPath)) {
    Say(ownPath, IDS_NO_ARCHIVE);
  } else if (Say(ownPath, IDS_ASK_RESTORE, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    RequestRestore(ownPath);
  }
  return 0;
}
