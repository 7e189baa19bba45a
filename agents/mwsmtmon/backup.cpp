#include "agents/mwsmtmon/backup.h"

#include "agents/kit/agent_program.h"
#include "agents/mwsmtmon/resource.h"
#include "interfaces/agent_libraries.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace smartmon {
namespace {

std::optional<std::string> FindBackupProgram(HWND owner) {
  const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const mw::ScopeExit restore([&] { SetErrorMode(errorMode); });
  const std::string shortcut =
      mw::JoinPath(mw::WindowsFolder(), R"(Start Menu\Programs\Accessories\System Tools\Backup.lnk)");
  if (!mw::IsFile(shortcut)) return std::nullopt;

  const mw::Module resolver(LoadLibraryA("MWEXPL32.DLL"));
  const auto resolve = mw::FindExport<decltype(GetShortCutPath)>(resolver.Get(), "GetShortCutPath");
  char target[MAX_PATH] = "";
  if (!resolve || !resolve(owner, mw::ShortPath(shortcut).c_str(), target, sizeof target, 0, 0, 0) ||
      !mw::IsFile(target))
    return std::nullopt;
  return target;
}

bool Complain(HWND owner, UINT textId, const std::string& detail, const char* caption) {
  MessageBoxA(owner, mw::Format(mw::LoadText(textId).c_str(), detail.c_str()).c_str(), caption,
              MB_SETFOREGROUND | MB_ICONINFORMATION);
  return false;
}

}  // namespace

bool RunBackupForDrive(HWND owner, const std::string& drives) {
  const auto program = FindBackupProgram(owner);
  if (!program) return Complain(owner, IDS_NO_BACKUP, drives, "Smart Disk Monitor");
  return mw::StartProgram(*program, "", {.flags = mw::kAgentStartFlags}) ||
         Complain(owner, IDS_BACKUP_FAILED, *program, "Monitor Smart Disk");
}

}  // namespace smartmon
