// The host of the pages, where the launcher looks for it. Removing also takes back what using the two has left: the
// addresses of the forms, and the launcher's entries for Sentrix.
#include "interfaces/halostage.h"
#include "interfaces/sentrix.h"
#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/path.h"
#include "support/suite.h"
#include "support/version.h"

namespace setup {
namespace {

std::vector<Setting> Settings(const std::string& folder) {
  const auto info = mw::VersionInfo::Of(mw::ModulePath(nullptr));
  return {
      {kInstalledKey, "Halostage", mw::JoinPath(folder, "Halostage.exe")},
      {mw::kProductVersionKey, "", info ? info->Text("ProductVersion") : ""},
  };
}

bool Install(const std::string& folder) { return WriteSettings(Settings(folder)); }

bool Remove(const std::string& folder) {
  return EraseSettings(Settings(folder)) &&
         EraseTree(HKEY_LOCAL_MACHINE, mw::JoinPath(mw::halostage::kApplicationsKey, "Mendwell")) &&
         EraseTree(HKEY_LOCAL_MACHINE, mw::JoinPath(sentrix::kSettingsKey, "Mendwell")) &&
         EraseSettings({{sentrix::kSettingsKey, "MenuText"}, {sentrix::kSettingsKey, "MenuInfo"}});
}

}  // namespace

const Step kHostStep{"the host of the pages", Install, Remove};

}  // namespace setup
