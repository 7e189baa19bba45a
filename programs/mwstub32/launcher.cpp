// The two ways to the launcher: a running program of the suite, and the registry.
#include "programs/mwstub32/launcher.h"

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace stub {
namespace {

constexpr char kLauncher[] = "MWP32.EXE";
constexpr const char* kSiblings[] = {"MW_WD32.EXE", "FIXMON32.EXE", "MWWTCH32.EXE", kLauncher};
constexpr char kEngineKey[] = R"(SOFTWARE\Dynalith Inc\Mendwell\CurrentVersion\DlApiEng)";

bool IsSibling(const std::string& program) {
  return std::ranges::any_of(kSiblings,
                             [&](const char* name) { return mw::FindNoCase(program, name) != program.npos; });
}

std::optional<std::string> LauncherBeside(std::string_view program) {
  const std::string_view folder = mw::FolderOf(program);
  if (folder.empty()) return std::nullopt;
  return mw::JoinPath(folder, kLauncher);
}

}  // namespace

std::vector<std::string> RunningPrograms() {
  const auto takeSnapshot =
      mw::SystemCall<decltype(CreateToolhelp32Snapshot)>("KERNEL32.DLL", "CreateToolhelp32Snapshot");
  const auto first = mw::SystemCall<decltype(Process32First)>("KERNEL32.DLL", "Process32First");
  const auto next = mw::SystemCall<decltype(Process32Next)>("KERNEL32.DLL", "Process32Next");
  if (!takeSnapshot || !first || !next) return {};

  std::vector<std::string> programs;
  const mw::Handle snapshot(takeSnapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32 entry{.dwSize = sizeof entry};
  for (bool more = snapshot && first(snapshot.Get(), &entry); more; more = next(snapshot.Get(), &entry)) {
    programs.emplace_back(entry.szExeFile);
  }
  return programs;
}

std::optional<std::string> FindLauncher(const std::vector<std::string>& running) {
  for (const std::string& program : running) {
    auto launcher = LauncherBeside(program);
    if (launcher && IsSibling(program)) return launcher;
  }
  const auto launcher = LauncherBeside(mw::ReadRegString(HKEY_LOCAL_MACHINE, kEngineKey, "").value_or(""));
  return launcher && mw::IsFile(*launcher) ? launcher : std::nullopt;
}

}  // namespace stub
