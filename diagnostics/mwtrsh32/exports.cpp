// The snapshot and the exports.
#include <memory>

#include "common/mwvlst32/mwvlst32.h"
#include "diagnostics/mwtrsh32/mwtrsh32.h"
#include "diagnostics/mwtrsh32/recycle_bin.h"
#include "support/file.h"
#include "support/path.h"
#include "support/system.h"

using namespace mw::trash;

struct TrashSnapshot {
  ~TrashSnapshot() {
    while (!entries.Empty()) delete static_cast<RecycleEntry*>(entries.Unlink(entries.First()));
  }

  bool Add(const RecycleEntry& entry) {
    auto copy = std::make_unique<RecycleEntry>(entry);
    return entries.Append(copy.get()) && copy.release();
  }

  CVList entries;
};

namespace {

std::optional<DWORD> NameFormOf(TrashNameMode mode) {
  switch (mode) {
    case TrashNameMode::InFolder:
      return SHGDN_INFOLDER;
    case TrashNameMode::Normal:
      return SHGDN_NORMAL;
    case TrashNameMode::Parsing:
      return SHGDN_FORPARSING;
  }
  return std::nullopt;
}

bool IsIntact(const RecycleEntry& entry) {
  WIN32_FIND_DATAA found;
  return mw::SearchHandle(FindFirstFileA(entry.recycledPath, &found)) && found.nFileSizeLow == entry.size;
}

bool Tell(TrashCallback callback, HWND owner, const char* name, const RecycleEntry& entry, LPARAM user) {
  return callback(owner, name, entry.size, entry.recycledPath, entry.formerFolder, entry.attributes, user);
}

}  // namespace

BOOL WINAPI InitMwTrash() { return TRUE; }

TrashSnapshot* WINAPI LoadTrashBin(HWND owner) {
  return mw::Guarded(nullptr, [&] {
    auto snapshot = std::make_unique<TrashSnapshot>();
    bool whole = snapshot->entries.Init();
    const auto add = [&](const RecycleEntry& entry) { return whole = whole && snapshot->Add(entry); };
    return ForEachRecycled(owner, SHGDN_INFOLDER, Links::Included, add) && whole ? snapshot.release() : nullptr;
  });
}

void WINAPI CleanUpTrashInfo(TrashSnapshot* snapshot) { delete snapshot; }

BOOL WINAPI EnumTrashBinContent(HWND owner, TrashSnapshot* snapshot, TrashCallback callback, LPARAM user) {
  if (!snapshot || !callback) return FALSE;
  for (CIterator* node = snapshot->entries.First(); node; node = snapshot->entries.Next(node)) {
    const auto& entry = *static_cast<const RecycleEntry*>(node->Obj());
    if (!Tell(callback, owner, entry.name, entry, user)) return FALSE;
  }
  return TRUE;
}

BOOL WINAPI FindModuleRecyclePath(HWND owner, TrashNameMode mode, const char* name, TrashCallback callback,
                                  LPARAM user) {
  if (!name || !callback) return FALSE;
  return mw::Guarded(false, [&] {
    const auto form = NameFormOf(mode);
    return ForEachRecycled(owner, form.value_or(SHGDN_NORMAL), Links::Skipped, [&](const RecycleEntry& entry) {
      if (!form || !mw::SameName(entry.name, name)) return true;
      return IsIntact(entry) && Tell(callback, owner, name, entry, user);
    });
  });
}
