// The file database that tells an undo which files other programs use. An uninstall product that is installed
// elsewhere has its own, and is left alone.
#include "interfaces/velmor.h"
#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/file.h"
#include "support/path.h"

namespace setup {
namespace {

bool Install(const std::string& folder) { return RegisterProduct(velmor::kProductValue, velmor::kLibraryName, folder); }

bool Remove(const std::string& folder) {
  return mw::RemoveFile(mw::JoinPath(folder, velmor::kDatabaseName)) &&
         UnregisterProduct(velmor::kProductValue, velmor::kLibraryName, folder);
}

}  // namespace

const Step kFileDatabaseStep{"the database of shared files", Install, Remove};

}  // namespace setup
