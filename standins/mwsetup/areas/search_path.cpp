// After a restart RunOnce starts the install monitor by its bare name. The shell finds it through App Paths, and
// whoever uses CreateProcess finds it on the system's PATH.
#include "interfaces/instwatch.h"
#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"

namespace setup {
namespace {

constexpr char kEnvironmentKey[] = R"(System\CurrentControlSet\Control\Session Manager\Environment)";

std::string AppPathKey() {
  return mw::JoinPath(R"(Software\Microsoft\Windows\CurrentVersion\App Paths)", instwatch::kProgram);
}

// Windows 9x keeps no PATH in the registry, and needs none for this.
bool SetOnPath(const std::string& folder, bool wanted) {
  const auto key = mw::RegKey::Open(HKEY_LOCAL_MACHINE, kEnvironmentKey, KEY_QUERY_VALUE | KEY_SET_VALUE);
  const auto path = key ? key->Value("PATH") : std::nullopt;
  if (!path) return mw::LastErrorIsNotFound();

  std::vector<std::string> folders;
  for (const std::string_view entry : mw::Split(path->data.c_str(), ';')) {
    if (!mw::SameName(entry, folder)) folders.emplace_back(entry);
  }
  if (wanted) folders.push_back(folder);
  return key->SetValue("PATH", path->type, mw::Join(folders, ";") + '\0');
}

bool Install(const std::string& folder) {
  return WriteSettings({{AppPathKey(), "", mw::JoinPath(folder, instwatch::kProgram)}}) && SetOnPath(folder, true);
}

bool Remove(const std::string& folder) {
  return EraseTree(HKEY_LOCAL_MACHINE, AppPathKey()) && SetOnPath(folder, false);
}

}  // namespace

const Step kSearchPathStep{"the install monitor's place on the search path", Install, Remove};

}  // namespace setup
