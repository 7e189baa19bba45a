#include "integration/sharedremove/component.h"

#include <algorithm>
#include <set>

#include "support/file.h"
#include "support/next_start.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/shared_files.h"
#include "support/suite.h"
#include "support/text.h"

namespace mw {
namespace {

std::optional<RegKey> OpenClients(const std::string& componentKey) {
  return RegKey::Open(HKEY_LOCAL_MACHINE, JoinPath(componentKey, "Clients"), KEY_READ | KEY_SET_VALUE);
}

// The files that the components other than `componentKey` list, which stay whatever becomes of it; by FileKey,
// for setups list one file under its long or its 8.3 name, with either slash, in any case.
std::set<std::string> FilesOfOthers(const std::string& componentKey) {
  std::set<std::string> files;
  const auto store = RegKey::Open(HKEY_LOCAL_MACHINE, kSharedComponentsKey);
  for (const std::string& component : store ? store->SubKeys() : std::vector<std::string>{}) {
    const std::string key = JoinPath(kSharedComponentsKey, component);
    if (SameName(key, componentKey)) continue;
    const auto listed = RegKey::Open(HKEY_LOCAL_MACHINE, JoinPath(key, "Files"));
    for (const RegValue& file : listed ? listed->Values() : std::vector<RegValue>{}) files.insert(FileKey(file.name));
  }
  return files;
}

// The full form of a listed path; empty for one that is not a full path on a drive of this machine.
std::string LocalFile(const std::string& listed) {
  return FileKey(listed).empty() ? std::string() : FullPath(ReplaceAll(Trim(listed, " \t"), "/", "\\"));
}

void DeleteStoreIfEmpty() {
  const auto store = RegKey::Open(HKEY_LOCAL_MACHINE, kSharedComponentsKey);
  if (store && store->SubKeys().empty()) RegDeleteKeyA(HKEY_LOCAL_MACHINE, kSharedComponentsKey);
}

}  // namespace

SharedComponent::SharedComponent(const char* name) : key_(JoinPath(kSharedComponentsKey, name)) {}

void SharedComponent::AddClient(const std::string& client) const {
  if (const auto clients = OpenClients(key_)) clients->SetString(client, "");
}

bool SharedComponent::Release(const std::string& client) const {
  if (const auto clients = OpenClients(key_)) clients->DeleteValue(client);
  const bool isFree = IsFree();
  if (isFree) Remove();
  DeleteStoreIfEmpty();
  return isFree;
}

bool SharedComponent::IsFree() const {
  const auto clients = OpenClients(key_);
  return clients && clients->SubKeys().empty() &&
         std::ranges::all_of(clients->Values(), [](const RegValue& value) { return value.name.empty(); });
}

void SharedComponent::Remove() const {
  if (const auto files = RegKey::Open(HKEY_LOCAL_MACHINE, JoinPath(key_, "Files"))) {
    const std::set<std::string> staying = FilesOfOthers(key_);
    std::set<std::string> taken;  // a file that this component lists under two names is one user of it
    for (const RegValue& file : files->Values()) {
      const std::string full = LocalFile(file.name);
      if (full.empty() || !taken.insert(FileKey(full)).second) continue;
      // Windows counts the users of a shared file: this component was one, and the file may go only with the last.
      const auto othersCounted = TakeSharedUser(full, file.name);
      if (othersCounted != 0u || staying.contains(FileKey(full))) continue;
      if (!DeleteFileA(full.c_str()) && IsFile(full)) DeleteAtNextStart(full);
    }
  }
  const std::string folder = LocalFile(ReadRegString(HKEY_LOCAL_MACHINE, key_, "Location").value_or(""));
  if (!folder.empty()) RemoveDirectoryA(folder.c_str());
  DeleteRegTree(HKEY_LOCAL_MACHINE, key_);
  DeleteRegTree(HKEY_CURRENT_USER, key_);
}

}  // namespace mw
