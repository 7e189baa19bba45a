// The writing exports.
#include "common/mwreg32/mwreg32.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace {

constexpr REGSAM kAccess = KEY_READ | KEY_SET_VALUE;
constexpr size_t kLongestName = 255;

}  // namespace

BOOL WINAPI mwSetRegistryValue(HKEY root, const char* subkey, const char* name, DWORD type, const void* data,
                               DWORD size) {
  if (!subkey || !name || !data) return FALSE;
  return mw::Guarded(false, [&] {
    const std::string storedName(mw::TextOf(name) == kDefaultValueName ? "" : mw::TextOf(name).substr(0, kLongestName));
    const auto key = mw::RegKey::Open(root, subkey, kAccess);
    return key && key->SetValue(storedName, type, {static_cast<const char*>(data), size});
  });
}

BOOL WINAPI mwRemoveRegistryValue(HKEY root, const char* subkey, const char* name) {
  if (!subkey || !name) return FALSE;
  return mw::Guarded(false, [&] {
    const auto key = mw::RegKey::Open(root, subkey, kAccess);
    return key && key->DeleteValue(name);
  });
}
