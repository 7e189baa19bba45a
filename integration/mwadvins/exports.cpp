// The four actions.
#include "common/mwreg32/mwreg32.h"
#include "integration/mwadvins/mwadvins.h"
#include "support/command_line.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr size_t kLongestParameter = 299;

// Empty too when it is too long, since half a command must not be run.
std::string Parameter(const char* iniFile, const char* section, const char* key) {
  const std::string text = iniFile && section ? mw::ReadIniString(iniFile, section, key) : "";
  return text.size() <= kLongestParameter ? text : "";
}

UINT UpdateFlag(std::string_view name) {
  if (name == "SPIF_UPDATEINIFILE") return SPIF_UPDATEINIFILE;
  return name == "SPIF_SENDCHANGE" || name == "SPIF_SENDWININICHANGE" ? SPIF_SENDCHANGE : 0;
}

bool SwapMouseButtons(UINT updateFlag) {
  char swapped[10] = {};
  if (!mwGetRegistryValue(HKEY_CURRENT_USER, "Control Panel\\Mouse", "SwapMouseButtons", nullptr, swapped,
                          sizeof swapped)) {
    return false;
  }
  return SystemParametersInfoA(SPI_SETMOUSEBUTTONSWAP, mw::FieldText(swapped) == "0", nullptr, updateFlag);
}

int RunFrom(std::string (*folder)(), const char* iniFile, const char* section) {
  mw::Guarded([&] {
    const std::string path = mw::JoinPath(folder(), Parameter(iniFile, section, "Param.1"));
    if (mw::IsFile(path)) WinExec(mw::QuoteIfNeeded(path).c_str(), SW_SHOWNORMAL);
  });
  return 0;
}

}  // namespace

BOOL WINAPI ChangeSystemParametersInfo(DWORD /*ignored*/, const char* iniFile, const char* section) {
  return mw::Guarded(false, [&] {
    return Parameter(iniFile, section, "Param.1") == "SPI_SETMOUSEBUTTONSWAP" &&
           SwapMouseButtons(UpdateFlag(Parameter(iniFile, section, "Param.4")));
  });
}

int WINAPI RunFromWinDir(DWORD /*ignored*/, const char* iniFile, const char* section) {
  return RunFrom(mw::WindowsFolder, iniFile, section);
}

int WINAPI RunFromWinSysDir(DWORD /*ignored*/, const char* iniFile, const char* section) {
  return RunFrom(mw::SystemFolder, iniFile, section);
}

int WINAPI RunControlPanelApplet(DWORD /*ignored*/, const char* iniFile, const char* section) {
  mw::Guarded([&] {
    const std::string command = Parameter(iniFile, section, "Param.1");
    if (!command.empty()) WinExec(command.c_str(), SW_SHOWNORMAL);
  });
  return 0;
}
