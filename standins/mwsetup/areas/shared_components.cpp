// The components that the suite shares with other products. Their own steps register them; sharedremove withdraws the
// suite from all, and removes those that no other product uses.
#include <algorithm>

#include "integration/sharedremove/sharedremove.h"
#include "standins/mwsetup/settings.h"
#include "standins/mwsetup/steps.h"
#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"

namespace setup {
namespace {

bool Install(const std::string& /*folder*/) { return true; }

bool Remove(const std::string& /*folder*/) {
  RemoveSharedFiles(0, 0, 0);

  // It does not tell of failures.
  const auto store = mw::RegKey::Open(HKEY_LOCAL_MACHINE, kSharedComponentsKey);
  if (!store) return mw::LastErrorIsNotFound() && EraseTree(HKEY_LOCAL_MACHINE, kSharedComponentsKey);
  return std::ranges::none_of(store->SubKeys(), [&](const std::string& component) {
    return mw::ReadRegString(store->Get(), mw::JoinPath(component, "Clients"), "Mendwell").has_value();
  });
}

}  // namespace

const Step kSharedComponentsStep{"the shared components", Install, Remove};

}  // namespace setup
