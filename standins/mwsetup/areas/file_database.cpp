// The file database that tells an undo which files other programs use. An uninstall product that is installed
// elsewhere has its own, and is left alone.
#include "interfaces/velmor.h"
#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"

namespace setup {
namespace {

bool IsInstalledElsewhere(const std::string& folder) {
  const auto installed = mw::ReadRegString(HKEY_LOCAL_MACHINE, kInstalledKey, velmor::kProductValue);
  return installed && !mw::SameName(*installed, folder) && mw::IsFile(mw::JoinPath(*installed, velmor::kLibraryName));
}

bool Install(const std::string& folder) {
  return IsInstalledElsewhere(folder) || WriteSettings({{kInstalledKey, velmor::kProductValue, folder}});
}

bool Remove(const std::string& folder) {
  return mw::RemoveFile(mw::JoinPath(folder, velmor::kDatabaseName)) &&
         (IsInstalledElsewhere(folder) || EraseSettings({{kInstalledKey, velmor::kProductValue}}));
}

}  // namespace

const Step kFileDatabaseStep{"the database of shared files", Install, Remove};

}  // namespace setup
