#include "common/mw_tcs32/application.h"

#include "common/mw_tcs32/resource.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::tcs {
namespace {

constexpr char kStringsKey[] = R"(SOFTWARE\Dynalith Inc\Mendwell\CurrentVersion\Strings)";
constexpr char kApplicationsKey[] = R"(SOFTWARE\Dynalith Inc\Halostage\Applications\)";

constexpr size_t kLongestText = 259;
constexpr size_t kLongestProfileName = 63;
constexpr size_t kLongestOverride = 522;  // in bytes, with the NUL
constexpr size_t kSearchedCommandLine = 1023;

struct Title {
  std::string Application::*text;
  UINT stringId;
  const char* overrideName;
};

constexpr Title kTitles[] = {
    {&Application::messageTitle, IDS_MESSAGE_TITLE, "MessageTitle"},
    {&Application::questionTitle, IDS_QUESTION_TITLE, "QuestionTitle"},
    {&Application::stopTitle, IDS_STOP_TITLE, "StopTitle"},
    {&Application::internalErrorTitle, IDS_INTERNAL_ERROR_TITLE, "InternalErrorTitle"},
};

// The word after the first "/a", even where that stands inside another word: existing command lines rely on it.
std::string ReadAppNameSwitch(size_t longest) {
  const std::string line = ToLower(TextOf(GetCommandLineA()).substr(0, kSearchedCommandLine));
  const size_t at = line.find("/a");
  if (at == std::string::npos) return {};
  const auto rest = TrimLeft(std::string_view(line).substr(at + 2), " ");
  return std::string(rest.substr(0, rest.find(' ')).substr(0, longest));
}

void ApplyOverrides(Application& application) {
  const auto key = RegKey::Open(HKEY_LOCAL_MACHINE, kStringsKey);
  if (!key) return;
  for (const Title& title : kTitles) {
    const auto value = key->Value(title.overrideName);
    if (value && value->type == REG_SZ && value->data.size() <= kLongestOverride) {
      application.*title.text = TextOf(value->data.c_str()).substr(0, kLongestText);
    }
  }
}

std::string ReadDisplayName() {
  const std::string name = ReadAppNameSwitch(kLongestText);
  if (name.empty()) return {};
  const auto displayName = ReadRegString(HKEY_LOCAL_MACHINE, kApplicationsKey + name, "DisplayName");
  return displayName && displayName->size() <= kLongestText ? *displayName : "";
}

}  // namespace

std::optional<Application> Application::Discover() {
  Application application;
  application.windowsFolder = WithBackslash(WindowsFolder());
  application.systemFolder = WithBackslash(SystemFolder());
  if (application.windowsFolder.empty() || application.systemFolder.empty()) return std::nullopt;

  application.moduleFolder = WithBackslash(ModuleFolder(ThisModule()));
  application.defaultsProfile =
      (application.moduleFolder + ReadAppNameSwitch(kLongestProfileName) + ".db0").substr(0, kLongestText);

  for (const Title& title : kTitles) {
    application.*title.text = LoadText(title.stringId);
    if ((application.*title.text).empty()) return std::nullopt;
  }
  ApplyOverrides(application);
  application.displayName = ReadDisplayName();
  return application;
}

}  // namespace mw::tcs
