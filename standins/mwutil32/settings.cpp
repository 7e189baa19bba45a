// The product's folders and settings.
#include <utility>

#include "interfaces/mwutil32.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/system.h"
#include "support/text.h"

namespace {

// Fills the buffer with all of what `source` gives, or leaves it empty.
template <typename Source>
BOOL Give(char* buffer, int size, Source source) {
  if (!buffer || size <= 0) return FALSE;
  buffer[0] = '\0';
  return mw::Guarded(false, [&] {
    const std::string text = source();
    return !text.empty() && std::cmp_less(text.size(), size) && mw::CopyText(buffer, size, text);
  });
}

BOOL GiveSetupSetting(char* buffer, int size, const char* key, const char* fallback = "") {
  return Give(buffer, size, [&] { return mw::ReadIniString(GetSettingsIniPath(), "Setup", key, fallback); });
}

std::string ProductFolder() {
  const std::string registered =
      mw::ReadRegString(HKEY_LOCAL_MACHINE, mw::kInstalledKey, mw::kSuiteFolderValue).value_or("");
  return std::string(mw::TrimRight(registered.empty() ? mw::ModuleFolder(mw::ThisModule()) : registered, "\\"));
}

}  // namespace

BOOL WINAPI GetProductDirectory(char* buffer, int size) { return Give(buffer, size, ProductFolder); }

BOOL WINAPI GetDriverTargetFolder(char* buffer, int size) { return Give(buffer, size, mw::SystemFolder); }

BOOL WINAPI GetProductIdentifier(char* buffer, int size) {
  return GiveSetupSetting(buffer, size, "Product", "Mendwell");
}

BOOL WINAPI GetHtmlSettingsPath(char* buffer, int size) { return GiveSetupSetting(buffer, size, "Html Settings"); }

BOOL WINAPI GetHelpMonikerPath(char* buffer, int size) { return GiveSetupSetting(buffer, size, "Help Moniker"); }

const char* WINAPI GetSettingsIniPath() {
  static const std::string path = mw::JoinPath(mw::WindowsFolder(), mw::kSuiteIniFile);
  return path.c_str();
}

const char* WINAPI GetLocationsIniPath(int) { return GetSettingsIniPath(); }

void WINAPI RefreshSettings(int) { WritePrivateProfileStringA(nullptr, nullptr, nullptr, GetSettingsIniPath()); }

int WINAPI ReadSetting(const char* section, const char* key, const char* fallback, char* buffer, int size) {
  if (!section || !key || !buffer || size <= 0) return 0;
  return GetPrivateProfileStringA(section, key, fallback ? fallback : "", buffer, size, GetSettingsIniPath());
}

BOOL WINAPI WriteSetting(const char* section, const char* key, const char* value) {
  return section && key && WritePrivateProfileStringA(section, key, value, GetSettingsIniPath());
}
