#include "support/registry.h"

#include <cstring>

#include "support/text.h"

namespace mw {
namespace {

constexpr DWORD kKeyNameRoom = 512;
constexpr DWORD kValueNameRoom = 32768;

bool Succeeded(LONG result) {
  SetLastError(result);
  return result == ERROR_SUCCESS;
}

}  // namespace

std::optional<RegKey> RegKey::Open(HKEY parent, const std::string& path, REGSAM access) {
  HKEY key = nullptr;
  if (!Succeeded(RegOpenKeyExA(parent, path.c_str(), 0, access, &key))) return std::nullopt;
  return RegKey(key);
}

std::optional<RegKey> RegKey::Create(HKEY parent, const std::string& path) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  const LONG result = RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                                      nullptr, &key, &disposition);
  if (!Succeeded(result)) return std::nullopt;
  return RegKey(key);
}

std::optional<RegValue> RegKey::Value(const std::string& name) const {
  RegValue value{name, REG_NONE, std::string(MAX_PATH, '\0')};
  for (;;) {
    DWORD size = value.data.size();
    auto* data = reinterpret_cast<BYTE*>(value.data.data());
    const LONG result = RegQueryValueExA(Get(), name.c_str(), nullptr, &value.type, data, &size);
    if (result != ERROR_MORE_DATA) {
      if (!Succeeded(result)) return std::nullopt;
      value.data.resize(size);
      return value;
    }
    value.data.resize(size + value.data.size());
  }
}

std::optional<std::string> RegKey::String(const std::string& name) const {
  const auto value = Value(name);
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
  return std::string(FieldText(value->data.data(), value->data.size()));
}

std::optional<DWORD> RegKey::Dword(const std::string& name) const {
  const auto value = Value(name);
  DWORD number = 0;
  if (!value || (value->type != REG_DWORD && value->type != REG_BINARY) || value->data.size() != sizeof number) {
    return std::nullopt;
  }
  std::memcpy(&number, value->data.data(), sizeof number);
  return number;
}

bool RegKey::SetValue(const std::string& name, DWORD type, std::string_view data) const {
  // The system looks for the NUL of a text even beyond the stated size.
  const std::string terminated(data);
  const auto* bytes = reinterpret_cast<const BYTE*>(terminated.c_str());
  return Succeeded(RegSetValueExA(Get(), name.c_str(), 0, type, bytes, data.size()));
}

bool RegKey::SetString(const std::string& name, const std::string& text) const {
  return SetValue(name, REG_SZ, {text.c_str(), text.size() + 1});
}

bool RegKey::SetDword(const std::string& name, DWORD number) const {
  return SetValue(name, REG_DWORD, {reinterpret_cast<const char*>(&number), sizeof number});
}

bool RegKey::DeleteValue(const std::string& name) const { return Succeeded(RegDeleteValueA(Get(), name.c_str())); }

std::vector<std::string> RegKey::SubKeys() const {
  std::vector<std::string> names;
  char name[kKeyNameRoom];
  while (Succeeded(RegEnumKeyA(Get(), names.size(), name, sizeof name))) names.emplace_back(name);
  return names;
}

std::vector<RegValue> RegKey::Values() const {
  std::vector<RegValue> values;
  std::vector<char> name(kValueNameRoom);
  for (DWORD index = 0;; ++index) {
    DWORD length = name.size() - 1;
    if (!Succeeded(RegEnumValueA(Get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr))) break;
    if (auto value = Value(name.data())) values.push_back(std::move(*value));
  }
  return values;
}

std::optional<std::string> ReadRegString(HKEY parent, const std::string& path, const std::string& name) {
  const auto key = RegKey::Open(parent, path);
  return key ? key->String(name) : std::nullopt;
}

std::optional<DWORD> ReadRegDword(HKEY parent, const std::string& path, const std::string& name) {
  const auto key = RegKey::Open(parent, path);
  return key ? key->Dword(name) : std::nullopt;
}

bool WriteRegString(HKEY parent, const std::string& path, const std::string& name, const std::string& text) {
  const auto key = RegKey::Create(parent, path);
  return key && key->SetString(name, text);
}

bool WriteRegDword(HKEY parent, const std::string& path, const std::string& name, DWORD number) {
  const auto key = RegKey::Create(parent, path);
  return key && key->SetDword(name, number);
}

bool DeleteRegTree(HKEY parent, const std::string& path) {
  if (path.empty()) return false;
  if (const auto key = RegKey::Open(parent, path)) {
    for (const auto& name : key->SubKeys()) DeleteRegTree(key->Get(), name);
  }
  const LONG result = RegDeleteKeyA(parent, path.c_str());
  return Succeeded(result) || result == ERROR_FILE_NOT_FOUND;
}

}  // namespace mw
