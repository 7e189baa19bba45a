// The automation server that prints HTML pages, so that a client can create it before anyone has started it by hand.
#include "programs/webprint/webprint.h"
#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/path.h"

namespace setup {
namespace {

std::vector<Setting> Settings(const std::string& folder) {
  std::vector<Setting> settings;
  for (const auto& [key, text] : webprint::ClassEntries(mw::JoinPath(folder, "webprint.exe"))) {
    settings.push_back({mw::JoinPath(R"(Software\Classes)", key), "", text});
  }
  return settings;
}

bool Install(const std::string& folder) { return WriteSettings(Settings(folder)); }
bool Remove(const std::string& folder) { return EraseSettings(Settings(folder)); }

}  // namespace

const Step kPrintServerStep{"the print server", Install, Remove};

}  // namespace setup
