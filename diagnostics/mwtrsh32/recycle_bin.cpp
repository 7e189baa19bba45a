#include "diagnostics/mwtrsh32/recycle_bin.h"

#include "diagnostics/mwtrsh32/item_identifier.h"
#include "diagnostics/mwtrsh32/resource.h"
#include "support/system.h"
#include "support/text.h"

namespace mw::trash {
namespace {

std::optional<RecycleEntry> EntryOf(const ShellFolder& bin, LPCITEMIDLIST item, DWORD nameForm) {
  // The shape is tested first, because the question below makes sense only for an item of Windows 9x.
  const auto file = ReadItemIdentifier({reinterpret_cast<const char*>(item), item->mkid.cb});
  const auto name = file ? bin.NameOf(item, nameForm) : std::nullopt;
  if (!name) return std::nullopt;

  // Taken by itself, outside the recycle bin, the item has the name of the recycled file.
  SHFILEINFOA info{};
  constexpr UINT kAsked = SHGFI_PIDL | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES;
  if (!SHGetFileInfoA(reinterpret_cast<const char*>(item), 0, &info, sizeof info, kAsked) || !info.szDisplayName[0]) {
    return std::nullopt;
  }

  RecycleEntry entry{.size = file->size, .attributes = info.dwAttributes};
  CopyText(entry.name, *name);
  CopyText(entry.recycledPath, Format(LoadText(IDS_RECYCLED_PATH).c_str(), info.szDisplayName));
  entry.recycledPath[0] = file->drive;
  CopyText(entry.formerFolder, file->formerFolder);
  return entry;
}

}  // namespace

bool ForEachRecycled(HWND owner, DWORD nameForm, Links links, const std::function<bool(const RecycleEntry&)>& visit) {
  const ComScope com;
  const auto desktop = ShellFolder::Desktop();
  const auto bin = desktop ? desktop->Special(CSIDL_BITBUCKET, owner) : std::nullopt;
  const auto visitItem = [&](LPCITEMIDLIST item) {
    const auto entry = EntryOf(*bin, item, nameForm);
    return !entry || (links == Links::Skipped && bin->IsLink(item)) || visit(*entry);
  };
  return bin && bin->ForEach(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, visitItem, owner);
}

}  // namespace mw::trash
