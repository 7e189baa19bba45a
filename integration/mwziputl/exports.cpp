// The two exports, which fill the unzip library's command from the registry.
#include "integration/mwziputl/mwziputl.h"
#include "interfaces/dunzip32.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"
#include "support/system.h"
#include "support/text.h"

namespace {

std::string Setting(const char* key, const char* name) {
  return mw::ReadRegString(HKEY_LOCAL_MACHINE, key, name).value_or("");
}

bool Unzip(UnzipCommand command, const std::string& zipPath, const std::string& folder) {
  char workArea[kUnzipWorkAreaSize] = {};
  const std::string destination = mw::WithBackslash(folder);
  command.zipPath = zipPath.c_str();
  command.workArea = workArea;
  command.destination = destination.c_str();
  return dunzip(&command) == 0;
}

}  // namespace

BOOL WINAPI MWUnzipHTML(const char* zipName, const char* members) {
  if (!zipName || mw::TextOf(members).empty()) return FALSE;
  return mw::Guarded(false, [&] {
    const std::string htmlFolder = Setting(kHelpContentKey, "HTMLDir");
    const std::string installFolder = Setting(mw::kInstalledKey, mw::kSuiteFolderValue);
    if (htmlFolder.empty() || installFolder.empty()) return false;

    const std::string policy = Setting(kHelpContentKey, "MWUnzip");
    const UnzipCommand command{.members = members,
                               .onlyOlder = mw::EqualNoCase(policy, "Older"),
                               .keepFolders = TRUE,
                               .overwrite = !mw::EqualNoCase(policy, "Never")};
    return Unzip(command, mw::JoinPath(installFolder, zipName), htmlFolder);
  });
}

BOOL WINAPI MWUnzipImage(const char* members) {
  if (mw::TextOf(members).empty()) return FALSE;
  return mw::Guarded(false, [&] {
    const std::string htmlFolder = Setting(kHelpContentKey, "HTMLDir");
    const std::string images = mw::JoinPath(htmlFolder, "Images");
    return !htmlFolder.empty() && Unzip({.members = members}, images + R"(\Zip\MW98Gif.zip)", images);
  });
}
