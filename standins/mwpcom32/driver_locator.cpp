// The driver locator.
#include "interfaces/mwpcom32.h"
#include "interfaces/mwputl32.h"
#include "interfaces/mwutil32.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"

namespace {

constexpr char kSetupKey[] = R"(Software\Microsoft\Windows\CurrentVersion\Setup)";

std::vector<std::string> SourceFolders() {
  std::vector<std::string> folders = {mw::JoinPath(mw::WindowsFolder(), R"(OPTIONS\CABS)")};
  const std::string installedFrom = mw::ReadRegString(HKEY_LOCAL_MACHINE, kSetupKey, "SourcePath").value_or("");
  if (!installedFrom.empty()) folders.push_back(installedFrom);
  return folders;
}

bool CopyDriver(const std::string& name) {
  char folder[MAX_PATH];
  if (mw::FileNameOf(name) != name || !mw::StaysInside(name) || !GetDriverTargetFolder(folder, sizeof folder)) {
    return false;
  }
  const std::string target = mw::JoinPath(folder, name);
  if (mw::PathExists(target)) return false;
  for (const std::string& source : SourceFolders()) {
    // CopyFile would carry a CD's read-only attribute along.
    if (const auto bytes = mw::ReadWholeFile(mw::JoinPath(source, name))) return mw::SaveFile(target, *bytes);
  }
  return false;
}

}  // namespace

int WINAPI LocateDriver(HWND, const char* driverName, DWORD, char** copiedFile) {
  if (!driverName || !copiedFile) return 0;
  return mw::Guarded(false, [&] { return CopyDriver(driverName) && SetStringSlot(copiedFile, driverName); });
}
