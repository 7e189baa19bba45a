// The commands in the shell's context menus, which mwshlini registers, and the folder of the help content.
#include "integration/mwshlext/mwshlext.h"
#include "integration/mwziputl/mwziputl.h"
#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/path.h"
#include "support/process.h"
#include "support/system.h"

namespace setup {
namespace {

constexpr char kMyComputerVerbKey[] = R"(Software\Classes\CLSID\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\shell\Mendwell)";

// The program tells its outcome only through a flag in the product profile.
bool RunVerbSetup(const std::string& folder, const char* arguments, std::string_view flagWhenDone) {
  WritePrivateProfileStringA("Setup", kShellExtensionsKey, nullptr, mw::kSuiteIniFile);
  const auto program = mw::StartProgram(mw::JoinPath(folder, "mwshlini.exe"), arguments);
  return program && program->Wait() &&
         mw::ReadIniString(mw::kSuiteIniFile, "Setup", kShellExtensionsKey) == flagWhenDone;
}

bool Install(const std::string& folder) {
  return WriteSettings({{kHelpContentKey, "HTMLDir", mw::JoinPath(folder, "html")}}) && RunVerbSetup(folder, "", "1");
}

bool Remove(const std::string& folder) {
  return EraseTree(HKEY_LOCAL_MACHINE, kHelpContentKey) && RunVerbSetup(folder, "/UNREGISTER", "0") &&
         EraseTree(HKEY_LOCAL_MACHINE, kMyComputerVerbKey);  // for the empty "shell" key above the verb
}

}  // namespace

const Step kShellStep{"the commands in the shell's menus", Install, Remove};

}  // namespace setup
