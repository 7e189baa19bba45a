// The registry calls and the options, and the entry to the trace log.
#include <cstring>

#include "programs/mwaf32/mwaf32.h"
#include "programs/mwaf32/trace_log.h"
#include "support/registry.h"
#include "support/system.h"
#include "support/text.h"

namespace {

std::string Text(const char* text) { return std::string(mw::TextOf(text)); }

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// Gives the size of the value as it is stored. A null buffer only asks whether the value is there.
std::optional<DWORD> ReadValue(HKEY root, const char* subkey, const char* name, void* buffer, DWORD size, DWORD type) {
  const auto key = mw::RegKey::Open(root, Text(subkey));
  const auto value = key ? key->Value(Text(name)) : std::nullopt;
  if (!value) return std::nullopt;
  if (buffer) {
    std::string data = value->data;
    if ((IsText(type) || IsText(value->type)) && !data.ends_with('\0')) data += '\0';
    if (data.size() > size) return std::nullopt;
    data.copy(static_cast<char*>(buffer), data.size());
  }
  return value->data.size();
}

DWORD ReadOption(const char* name, void* buffer, DWORD size, DWORD type) {
  if (!buffer) return size;
  std::memset(buffer, 0, size);
  return mw::Guarded(
      0, [&] { return ReadValue(HKEY_LOCAL_MACHINE, af::kOptionsKey, name, buffer, size, type).value_or(0); });
}

af::Result WriteOption(const char* name, const void* data, DWORD size, DWORD type) {
  return AFCreateKey(HKEY_LOCAL_MACHINE, af::kOptionsKey, name, data, size, type);
}

}  // namespace

af::Result WINAPI AFCreateKey(HKEY root, const char* subkey, const char* name, const void* data, DWORD size,
                              DWORD type) {
  if (!data && size != 0) return af::kRegistryFailure;
  return mw::Guarded(af::kRegistryFailure, [&] {
    // A copy, because the system looks for a text's NUL also behind the bytes that it is given.
    const std::string bytes(std::string_view(static_cast<const char*>(data), size));
    const auto key = mw::RegKey::Create(root, Text(subkey));
    return key && key->SetValue(Text(name), type, bytes) ? af::kDone : af::kRegistryFailure;
  });
}

af::Result WINAPI AFReadKey(HKEY root, const char* subkey, const char* name, void* buffer, DWORD size, DWORD type) {
  return mw::Guarded(af::kRegistryFailure, [&] {
    return ReadValue(root, subkey, name, buffer, size, type) ? af::kDone : af::kRegistryFailure;
  });
}

int WINAPI AFGetOptionInt(const char* name, int fallback) {
  return mw::Guarded(fallback, [&]() -> int {
    return mw::ReadRegDword(HKEY_LOCAL_MACHINE, af::kOptionsKey, Text(name)).value_or(fallback);
  });
}

DWORD WINAPI AFGetOptionStr(const char* name, char* buffer, DWORD size) {
  return ReadOption(name, buffer, size, REG_SZ);
}

DWORD WINAPI AFGetOptionBin(const char* name, void* buffer, DWORD size) {
  return ReadOption(name, buffer, size, REG_BINARY);
}

af::Result WINAPI AFSetOptionInt(const char* name, int value) {
  return WriteOption(name, &value, sizeof value, REG_DWORD);
}

af::Result WINAPI AFSetOptionStr(const char* name, const char* text) {
  const std::string_view value = mw::TextOf(text);
  return WriteOption(name, value.data(), value.size() + 1, REG_SZ);
}

af::Result WINAPI AFSetOptionBin(const char* name, const void* data, DWORD size) {
  return WriteOption(name, data, size, REG_BINARY);
}

af::Result WINAPI AFLog(DWORD flags, const char* id, const char* source, const char* target, const char* text) {
  return mw::Guarded(af::kLogNotWritten, [&] {
    return af::Log(flags, {Text(id), Text(source), Text(target), Text(text)});
  });
}
