// The reading export, in a file of its own because mwadvins has it too.
#include <algorithm>
#include <cstring>

#include "common/mwreg32/mwreg32.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

BOOL WINAPI mwGetRegistryValue(HKEY root, const char* subkey, const char* name, DWORD* type, void* buffer, DWORD size) {
  if (!subkey || !name || !buffer) return FALSE;
  return mw::Guarded(false, [&] {
    const auto key = mw::RegKey::Open(root, subkey);
    const auto value = key ? key->Value(mw::TextOf(name) == kDefaultValueName ? "" : name) : std::nullopt;
    if (!value || value->data.size() > size) return false;

    // Windows 9x reports an empty default value for a key that has none; only a real one is enumerated.
    if (value->name.empty() && std::ranges::count(key->Values(), *value) == 0) return false;

    std::memcpy(buffer, value->data.data(), value->data.size());
    if (type) *type = value->type;
    return true;
  });
}
