// The settings INI file of the HTML writer.
#include "pages/dlhtml/html_settings.h"

#include "interfaces/mwutil32.h"
#include "support/path.h"
#include "support/system.h"

namespace mw {
namespace {

constexpr size_t kPathSize = 512;

std::string FindSettingsFile() {
  char path[kPathSize] = "";
  if (GetHtmlSettingsPath(path, sizeof path)) return path;
  GetProductDirectory(path, sizeof path);
  return JoinPath(path, "mwadvhtm.ini");
}

std::string FindHelpMoniker(const std::string& settingsFile) {
  char moniker[MAX_PATH] = "";
  if (!GetHelpMonikerPath(moniker, sizeof moniker)) {
    GetPrivateProfileStringA("Default Settings", "Moniker Path", "mk:@MSITStore:html/mw98html.chm::/home", moniker,
                             sizeof moniker, settingsFile.c_str());
  }
  return moniker;
}

}  // namespace

HtmlSettings::HtmlSettings() : path_(FindSettingsFile()), helpMoniker_(FindHelpMoniker(path_)) {
  SelectSection(nullptr);
}

void HtmlSettings::SelectSection(const char* section) {
  section_ = std::string_view(section ? section : "OBJECT").substr(0, kLongestHtmlSetting);
}

std::string HtmlSettings::Value(const char* key, const char* fallback, size_t longest) const {
  return ReadIniString(path_, section_, key, fallback).substr(0, longest);
}

}  // namespace mw
