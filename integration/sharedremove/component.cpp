#include "integration/sharedremove/component.h"

#include <algorithm>

#include "support/file.h"
#include "support/next_start.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/suite.h"

namespace mw {
namespace {

std::optional<RegKey> OpenClients(const std::string& componentKey) {
  return RegKey::Open(HKEY_LOCAL_MACHINE, JoinPath(componentKey, "Clients"), KEY_READ | KEY_SET_VALUE);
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
    for (const RegValue& file : files->Values()) {
      if (!DeleteFileA(file.name.c_str()) && IsFile(file.name)) DeleteAtNextStart(file.name);
    }
  }
  if (const auto folder = ReadRegString(HKEY_LOCAL_MACHINE, key_, "Location")) RemoveDirectoryA(folder->c_str());
  DeleteRegTree(HKEY_LOCAL_MACHINE, key_);
  DeleteRegTree(HKEY_CURRENT_USER, key_);
}

}  // namespace mw
