// Root names, and the search for the user's hive.
#include "undo/engine/util/registry_path.h"

#include <lmcons.h>

#include <algorithm>

#include "support/handle.h"
#include "support/registry.h"
#include "support/text.h"
#include "undo/engine/util/path_text.h"

namespace undo {
namespace {

constexpr char kDefaultHive[] = ".Default";
constexpr size_t kLongestRootName = 18;

const struct {
  const char* name;
  const char* shortName;
  HKEY root;
  const char* prefix;
} kRoots[] = {
    {"HKEY_CLASSES_ROOT", "HKCR", HKEY_LOCAL_MACHINE, "Software\\Classes"},
    {"HKEY_CURRENT_USER", "HKCU", HKEY_USERS, kDefaultHive},
    {"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE, ""},
    {"HKEY_USERS", "HKU", HKEY_USERS, ""},
    {"HKEY_CURRENT_CONFIG", "HKCC", HKEY_LOCAL_MACHINE, "Config"},
    {"HKEY_PERFORMANCE_DATA", "HKPD", HKEY_PERFORMANCE_DATA, ""},
    {"HKEY_DYN_DATA", "HKDD", HKEY_DYN_DATA, ""},
};

// Empty on Windows 9x, which has no security identifiers.
std::string UserSid() {
  HANDLE opened = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) return "";
  const mw::Handle token(opened);
  struct {
    TOKEN_USER user;
    BYTE room[SECURITY_MAX_SID_SIZE];
  } information;
  DWORD size = 0;
  if (!GetTokenInformation(token.Get(), TokenUser, &information, sizeof information, &size)) return "";

  const auto* sid = static_cast<const SID*>(information.user.User.Sid);
  std::string text = mw::Format("S-%d-%d", sid->Revision, std::end(sid->IdentifierAuthority.Value)[-1]);
  const DWORD* parts = sid->SubAuthority;
  for (int part = 0; part < sid->SubAuthorityCount; ++part) text += "-" + std::to_string(parts[part]);
  return text;
}

std::string UserName() {
  char name[UNLEN + 1];
  DWORD size = sizeof name;
  return GetUserNameA(name, &size) ? name : "";
}

// NT names the hive after the user's SID, and 9x with user profiles after the user.
std::string UserHive() {
  for (const std::string& name : {UserSid(), UserName()}) {
    if (!name.empty() && mw::RegKey::Open(HKEY_USERS, name)) return name;
  }
  return kDefaultHive;
}

RegistryPath Split(std::string_view path, std::string (*userHive)()) {
  const size_t separator = FindFirstOf(path, "\\/");
  const std::string_view name = path.substr(0, separator);
  const std::string rest(separator == path.npos ? "" : path.substr(separator + 1));
  const auto* row = std::ranges::find_if(kRoots, [&](const auto& root) {
    return mw::EqualNoCase(name, root.name) || mw::EqualNoCase(name, root.shortName);
  });
  if (row == std::end(kRoots) || name.size() > kLongestRootName) {
    return {nullptr, separator == path.npos ? std::string(path) : rest};
  }
  const std::string prefix = row->prefix == std::string_view(kDefaultHive) ? userHive() : row->prefix;
  return {row->root, prefix.empty() || separator == path.npos ? prefix + rest : prefix + "\\" + rest};
}

}  // namespace

RegistryPath SplitRegistryPath(std::string_view path) {
  return Split(path, [] { return std::string(kDefaultHive); });
}

RegistryPath ResolveRegistryPath(std::string_view path) { return Split(path, UserHive); }

}  // namespace undo
