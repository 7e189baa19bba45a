// Registry paths written as text.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace undo {

struct RegistryPath {
  HKEY root = nullptr;  // null when the root name is unknown
  std::string subkey;
};

/// As DLUTIL_SplitRegPath, without a limit on the length.
RegistryPath SplitRegistryPath(std::string_view path);

/// The same, except that HKEY_CURRENT_USER becomes the key below HKEY_USERS that really is the user's hive.
RegistryPath ResolveRegistryPath(std::string_view path);

}  // namespace undo
