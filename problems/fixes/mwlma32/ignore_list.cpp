// Binds to the problem manager at run time.
#include "problems/fixes/mwlma32/ignore_list.h"

#include "support/system.h"
#include "support/text.h"

namespace {

// The library is never freed: the manager lives as long as the process.
MwProblemMgr* LoadManager() {
  const auto create = mw::FindExport<decltype(CreateProblemMgr)>(LoadLibraryA("MWPRBMGR.DLL"), "CreateProblemMgr");
  return create ? create() : nullptr;
}

}  // namespace

MwIgnoreList* BindIgnoreList() {
  static MwProblemMgr* manager = nullptr;
  static MwIgnoreList* list = nullptr;
  if (!manager) manager = LoadManager();
  if (manager && !list) manager->GetIgnoreList(&list);
  return list;
}

MwItemList* IgnoredEntries() {
  MwIgnoreList* list = BindIgnoreList();
  MwItemList* entries = nullptr;
  return list && list->GetEntries(&entries) ? entries : nullptr;
}

std::optional<EntryTexts> TextsOf(MwIgnoreEntry& entry) {
  char *id = nullptr, *description = nullptr, *disabled = nullptr, *expiration = nullptr;
  if (!entry.GetId(&id) || !entry.GetDescription(&description) || !entry.GetDisabledDate(&disabled) ||
      !entry.GetExpirationDate(&expiration)) {
    return std::nullopt;
  }
  return EntryTexts{std::string(mw::TextOf(id)), std::string(mw::TextOf(description)),
                    std::string(mw::TextOf(disabled)).append(" ").append(mw::TextOf(expiration))};
}
