// Folders of the shell's namespace, and their items.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <functional>
#include <optional>
#include <string>

#include "support/com.h"

namespace mw {

class ShellFolder {
 public:
  // Returns whether to go on. The identifier is valid during the call.
  using Visitor = std::function<bool(LPCITEMIDLIST item)>;

  // Null when the shell has none to give.
  static ComPtr<IMalloc> Allocator();

  static std::optional<ShellFolder> Desktop();

  // Of the desktop: the folder with that CSIDL.
  std::optional<ShellFolder> Special(int folder, HWND owner = nullptr) const;
  std::optional<ShellFolder> Child(LPCITEMIDLIST item) const;

  // Visits the items that the SHCONTF flags ask for. False when they cannot be listed.
  bool ForEach(DWORD kinds, const Visitor& visit, HWND owner = nullptr) const;

  std::optional<std::string> NameOf(LPCITEMIDLIST item, DWORD form) const;  // a SHGDN form
  bool IsLink(LPCITEMIDLIST item) const;

 private:
  ShellFolder(ComPtr<IShellFolder> folder, ComPtr<IMalloc> allocator)
      : folder_(std::move(folder)), allocator_(std::move(allocator)) {}

  ComPtr<IShellFolder> folder_;
  ComPtr<IMalloc> allocator_;
};

}  // namespace mw
