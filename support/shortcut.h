// Reading a shortcut.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <optional>
#include <string>

#include "support/com.h"
#include "support/system.h"

namespace mw {

// The path to which a .LNK file leads, in the given SLGP form. The caller has initialised COM; one that binds to OLE at
// run time passes its own `create`.
inline std::optional<std::string> ShortcutTarget(const std::string& shortcut, DWORD form,
                                                 decltype(CoCreateInstance)* create = CoCreateInstance) {
  ComPtr<IShellLinkA> link;
  create(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid());
  const auto file = link.Query<IPersistFile>(IID_IPersistFile);
  if (!file || FAILED(file->Load(Widen(shortcut).c_str(), STGM_READ))) return std::nullopt;
  char target[MAX_PATH];
  WIN32_FIND_DATAA found;
  if (link->GetPath(target, sizeof target, &found, form) != S_OK) return std::nullopt;
  return target;
}

}  // namespace mw
