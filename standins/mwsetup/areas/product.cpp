// Where the suite lies and what it is called. Removing this, last of all, also removes the settings made since, in
// the registry and in the suite's profile in the Windows folder.
#include <windows.h>

#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/file.h"
#include "support/path.h"
#include "support/suite.h"

namespace setup {
namespace {

constexpr char kProductKey[] = R"(Software\Dynalith Inc\Mendwell)";

std::vector<Setting> Settings(const std::string& folder) {
  const std::string versionKey = mw::JoinPath(kProductKey, "CurrentVersion");
  return {
      {kInstalledKey, mw::kSuiteFolderValue, folder},
      {kInstalledKey, "Mendwell Install Path", folder},
      {versionKey, "AppName", "Mendwell"},
      {mw::JoinPath(versionKey, "DlApiEng"), "", mw::JoinPath(folder, "Mwp32.exe")},
      {R"(Software\Dynalith Inc\Halostage\Applications\Mendwell)", "DisplayName", "Mendwell"},
  };
}

bool Install(const std::string& folder) { return WriteSettings(Settings(folder)); }

bool RemoveProfile() {
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, mw::kSuiteIniFile);  // so that no cached copy comes back
  return mw::RemoveFile(mw::JoinPath(mw::WindowsFolder(), mw::kSuiteIniFile));
}

bool Remove(const std::string& folder) {
  return EraseSettings(Settings(folder)) && EraseTree(HKEY_LOCAL_MACHINE, kProductKey) &&
         EraseTree(HKEY_CURRENT_USER, kProductKey) && RemoveProfile();
}

}  // namespace

const Step kProductStep{"the product's location and name", Install, Remove};

}  // namespace setup
