#include "diagnostics/shell/shell_folder.h"

#include "support/handle.h"
#include "support/system.h"
#include "support/text.h"

namespace mw {

ComPtr<IMalloc> ShellFolder::Allocator() {
  ComPtr<IMalloc> allocator;
  SHGetMalloc(allocator.Put());
  return allocator;
}

std::optional<ShellFolder> ShellFolder::Desktop() {
  const auto allocator = Allocator();
  ComPtr<IShellFolder> desktop;
  if (!allocator || FAILED(SHGetDesktopFolder(desktop.Put()))) return std::nullopt;
  return ShellFolder(desktop, allocator);
}

std::optional<ShellFolder> ShellFolder::Special(int folder, HWND owner) const {
  LPITEMIDLIST location = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(owner, folder, &location))) return std::nullopt;
  const ScopeExit release([&] { allocator_->Free(location); });
  return Child(location);
}

std::optional<ShellFolder> ShellFolder::Child(LPCITEMIDLIST item) const {
  ComPtr<IShellFolder> child;
  if (FAILED(folder_->BindToObject(item, nullptr, IID_IShellFolder, child.PutVoid()))) return std::nullopt;
  return ShellFolder(child, allocator_);
}

bool ShellFolder::ForEach(DWORD kinds, const Visitor& visit, HWND owner) const {
  ComPtr<IEnumIDList> items;
  if (FAILED(folder_->EnumObjects(owner, kinds, items.Put()))) return false;
  LPITEMIDLIST item = nullptr;
  ULONG fetched = 0;
  while (items && items->Next(1, &item, &fetched) == S_OK) {
    const ScopeExit release([&] { allocator_->Free(item); });
    if (!visit(item)) break;
  }
  return true;
}

std::optional<std::string> ShellFolder::NameOf(LPCITEMIDLIST item, DWORD form) const {
  STRRET name{};
  if (FAILED(folder_->GetDisplayNameOf(item, form, &name))) return std::nullopt;
  if (name.uType == STRRET_CSTR) return std::string(FieldText(name.cStr));
  if (name.uType == STRRET_WSTR && name.pOleStr) {
    const ScopeExit release([&] { allocator_->Free(name.pOleStr); });
    return Narrow(name.pOleStr);
  }
  if (name.uType != STRRET_OFFSET || name.uOffset >= item->mkid.cb) return std::nullopt;
  return std::string(FieldText(reinterpret_cast<const char*>(item) + name.uOffset, item->mkid.cb - name.uOffset));
}

bool ShellFolder::IsLink(LPCITEMIDLIST item) const {
  SFGAOF attributes = SFGAO_LINK;
  return SUCCEEDED(folder_->GetAttributesOf(1, &item, &attributes)) && (attributes & SFGAO_LINK);
}

}  // namespace mw
