// Shortcuts, made by the shell.
#pragma once

#include <shlobj.h>

#include "support/com.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"
#include "testkit/testkit.h"

namespace mw::test {

// Also makes the folders above it, and an empty target where there is none.
inline void MakeShortcut(const std::string& path, const std::string& target) {
  const ComScope com;
  if (!IsFile(target)) WriteTestFile(target, "");
  CreateFolders(std::string(FolderOf(path)));
  ComPtr<IShellLinkA> link;
  REQUIRE(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid()) == S_OK);
  link->SetPath(target.c_str());
  REQUIRE(link.Query<IPersistFile>(IID_IPersistFile)->Save(Widen(path).c_str(), TRUE) == S_OK);
}

}  // namespace mw::test
