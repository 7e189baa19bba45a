// The undo component: its shared folder, and opening an undo archive with a double click.
#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/command_line.h"
#include "support/path.h"
#include "support/registry.h"

namespace setup {
namespace {

constexpr char kExtensionKey[] = R"(Software\Classes\.bta)";
constexpr char kClassKey[] = R"(Software\Classes\Mendwell.UndoArchive)";
constexpr char kClassName[] = "Mendwell.UndoArchive";

std::string ComponentKey() { return mw::JoinPath(kSharedComponentsKey, "Revoco"); }
std::string ClientsKey() { return mw::JoinPath(ComponentKey(), "Clients"); }

bool ExtensionIsFreeOrOurs() {
  return mw::ReadRegString(HKEY_LOCAL_MACHINE, kExtensionKey, "").value_or(kClassName) == kClassName;
}

bool Install(const std::string& folder) {
  const std::string program = mw::JoinPath(folder, "mwundo.exe");
  std::vector<Setting> settings = {
      {ComponentKey(), "Location", folder},
      {ClientsKey(), "Mendwell", ""},
      {kClassKey, "", "Mendwell Undo Archive"},
      {mw::JoinPath(kClassKey, "DefaultIcon"), "", program + ",0"},
      {mw::JoinPath(kClassKey, R"(shell\open\command)"), "", mw::QuoteIfNeeded(program) + " \"%1\""},
  };
  if (ExtensionIsFreeOrOurs()) settings.push_back({kExtensionKey, "", kClassName});
  return WriteSettings(settings);
}

bool Remove(const std::string& /*folder*/) {
  if (ExtensionIsFreeOrOurs() && !EraseSettings({{kExtensionKey, ""}})) return false;
  return EraseTree(HKEY_LOCAL_MACHINE, kClassKey);
}

}  // namespace

const Step kUndoStep{"the undo component", Install, Remove};

}  // namespace setup
