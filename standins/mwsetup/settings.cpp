// Writing registry values and taking them back.
#include "standins/mwsetup/settings.h"

#include <algorithm>

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/shared_files.h"

namespace setup {
namespace {

// Even when they are empty, these keys are not ours to delete.
constexpr const char* kSystemKeyNames[] = {"", "Software", "Classes", "App Paths", "Help", "Run", "Uninstall"};

bool IsSystemKey(const std::string& key) {
  return std::ranges::any_of(kSystemKeyNames, [&](auto name) { return mw::SameName(mw::FileNameOf(key), name); });
}

bool HasContents(HKEY root, const std::string& path) {
  const auto key = mw::RegKey::Open(root, path);
  return key && !(key->SubKeys().empty() && key->Values().empty());
}

bool EraseEmptyKeys(HKEY root, std::string key) {
  for (; !IsSystemKey(key) && !HasContents(root, key); key = std::string(mw::FolderOf(key))) {
    if (!mw::DeleteRegTree(root, key)) return false;
  }
  return true;
}

bool Erase(const Setting& setting) {
  const auto key = mw::RegKey::Open(setting.root, setting.key, KEY_SET_VALUE);
  const bool isGone = (key && key->DeleteValue(setting.name)) || mw::LastErrorIsNotFound();
  return isGone && EraseEmptyKeys(setting.root, setting.key);
}

bool IsInstalledElsewhere(const char* product, const char* library, const std::string& folder) {
  const auto installed = mw::ReadRegString(HKEY_LOCAL_MACHINE, kInstalledKey, product);
  // The same folder may be named in its 8.3 form or with slashes.
  const bool isOurs = installed && mw::FileKey(*installed) == mw::FileKey(folder) && !mw::FileKey(folder).empty();
  return installed && !isOurs && !mw::SameName(*installed, folder) && mw::IsFile(mw::JoinPath(*installed, library));
}

}  // namespace

bool WriteSettings(const std::vector<Setting>& settings) {
  return std::ranges::all_of(settings, [](const Setting& setting) {
    return mw::WriteRegString(setting.root, setting.key, setting.name, setting.text);
  });
}

bool EraseSettings(const std::vector<Setting>& settings) {
  bool erasedAll = true;
  for (const Setting& setting : settings) erasedAll &= Erase(setting);
  return erasedAll;
}

bool EraseTree(HKEY root, const std::string& key) { return mw::DeleteRegTree(root, key) && EraseEmptyKeys(root, key); }

bool RegisterProduct(const char* product, const char* library, const std::string& folder) {
  return IsInstalledElsewhere(product, library, folder) || WriteSettings({{kInstalledKey, product, folder}});
}

bool UnregisterProduct(const char* product, const char* library, const std::string& folder) {
  return IsInstalledElsewhere(product, library, folder) || EraseSettings({{kInstalledKey, product}});
}

}  // namespace setup
