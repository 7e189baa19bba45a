// An open registry key, with values of any size.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/handle.h"

namespace mw {

struct RegValue {
  std::string name;  // empty for the key's default value
  DWORD type;
  std::string data;  // the bytes as stored

  bool operator==(const RegValue&) const = default;
};

class RegKey {
 public:
  // After a failure GetLastError tells why, here and in every other member.
  static std::optional<RegKey> Open(HKEY parent, const std::string& path, REGSAM access = KEY_READ);
  static std::optional<RegKey> Create(HKEY parent, const std::string& path);

  HKEY Get() const { return key_.Get(); }

  std::optional<RegValue> Value(const std::string& name) const;
  std::optional<std::string> String(const std::string& name) const;  // REG_SZ or REG_EXPAND_SZ, up to its first NUL
  std::optional<DWORD> Dword(const std::string& name) const;         // REG_DWORD, or four bytes of REG_BINARY

  bool SetValue(const std::string& name, DWORD type, std::string_view data) const;
  bool SetString(const std::string& name, const std::string& text) const;  // with its NUL
  bool SetDword(const std::string& name, DWORD number) const;
  bool DeleteValue(const std::string& name) const;

  std::vector<std::string> SubKeys() const;
  std::vector<RegValue> Values() const;

 private:
  explicit RegKey(HKEY key) : key_(key) {}

  KeyHandle key_;
};

// One value, with its key opened and closed again. The writing forms create the key.
std::optional<std::string> ReadRegString(HKEY parent, const std::string& path, const std::string& name);
std::optional<DWORD> ReadRegDword(HKEY parent, const std::string& path, const std::string& name);
bool WriteRegString(HKEY parent, const std::string& path, const std::string& name, const std::string& text);
bool WriteRegDword(HKEY parent, const std::string& path, const std::string& name, DWORD number);

// Deletes a key with all below it, on every system alike. A key that is not there counts as deleted; an empty path is
// refused.
bool DeleteRegTree(HKEY parent, const std::string& path);

}  // namespace mw
