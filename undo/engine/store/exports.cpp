// The MAKEDIF_ exports of the store.
#include "support/text.h"
#include "undo/engine/store/dif_search.h"
#include "undo/engine/store/open_files.h"

using undo::DifFile;

struct DifFindHandle {
  DifHandle* file;
  undo::DifSearch search;
};

namespace {

// Keys and values go below a key, never below a folder or an INI section.
bool IsKey(DifFile& file, DifOffset node) {
  return file.HoldsNode(node) && file.Image().Node(node).Kind() == MAKEDIF_TYPE_REGKEY;
}

DWORD Report(DifHandle* handle, DifOffset parent, std::span<const undo::Step> route, const undo::Change& change,
             DifOffset* node) {
  return undo::EditOpenFile(handle, MAKEDIF_ERR_FAILED, [&](DifFile& file) {
    return parent == 0 || IsKey(file, parent) ? file.Add(parent, route, change, node) : MAKEDIF_ERR_FAILED;
  });
}

}  // namespace

DifHandle WINAPI MAKEDIF_CreateFile(DWORD initialKb, DWORD growthKb) {
  if (LOWORD(initialKb) == 0 || LOWORD(growthKb) == 0) return nullptr;
  return mw::Guarded(nullptr, [&] { return undo::AddOpenFile(DifFile::Create(LOWORD(initialKb), LOWORD(growthKb))); });
}

DifHandle WINAPI MAKEDIF_OpenFile(const char* path) {
  if (path == nullptr) return nullptr;
  return mw::Guarded(nullptr, [&] { return undo::AddOpenFile(DifFile::Open(path)); });
}

DWORD WINAPI MAKEDIF_SaveFile(DifHandle handle, const char* path) {
  const DifFile* file = undo::FindOpenFile(handle);
  const bool saved = file != nullptr && path != nullptr && mw::Guarded(false, [&] { return file->Save(path); });
  return saved ? MAKEDIF_OK : MAKEDIF_ERR_FAILED;
}

DWORD WINAPI MAKEDIF_CloseFile(DifHandle handle) {
  return undo::CloseOpenFile(handle) ? MAKEDIF_OK : MAKEDIF_ERR_FAILED;
}

DWORD WINAPI MAKEDIF_GetHeader(DifHandle handle, DWORD parts, ArchiveHeader* header) {
  const DifFile* file = undo::FindOpenFile(handle);
  if (file == nullptr || header == nullptr) return MAKEDIF_ERR_FAILED;
  file->GetHeader(parts, *header);
  return MAKEDIF_OK;
}

DifFindHandle* WINAPI MAKEDIF_FindFirst(DifHandle* handle, DWORD kinds, DWORD states, const char* path,
                                        const char* section, const char* name, DifRecord* record) {
  if (handle == nullptr) return nullptr;
  return mw::Guarded(nullptr, [&] {
    auto search = std::make_unique<DifFindHandle>(
        DifFindHandle{handle, undo::DifSearch(kinds, states, mw::TextOf(path), mw::TextOf(section), mw::TextOf(name))});
    return MAKEDIF_FindNext(search.get(), record) ? search.release() : nullptr;
  });
}

BOOL WINAPI MAKEDIF_FindNext(DifFindHandle* search, DifRecord* record) {
  const DifFile* file = search != nullptr ? undo::FindOpenFile(*search->file) : nullptr;
  if (file == nullptr || record == nullptr) return FALSE;
  return mw::Guarded(false, [&] {
    const DifOffset node = search->search.Next(file->Image());
    if (node != 0) *record = file->Read(node).Release();
    return node != 0;
  });
}

BOOL WINAPI MAKEDIF_FindClose(DifFindHandle* search) { return std::unique_ptr<DifFindHandle>(search) != nullptr; }

DWORD WINAPI MAKEDIF_AddRecord(DifHandle* handle, const DifRecord* record, DifOffset* node, DWORD /*unused*/) {
  if (record == nullptr) return MAKEDIF_ERR_FAILED;
  return undo::EditOpenFile(handle, MAKEDIF_ERR_FAILED, [&](DifFile& file) {
    const DWORD result = file.Add(*record, node);
    if (result == MAKEDIF_ERR_FAILED && record->kind == MAKEDIF_TYPE_FILE) {
      MessageBoxA(nullptr, "Error creating directory record.", "Error", MB_ICONSTOP | MB_TOPMOST | MB_SETFOREGROUND);
    }
    return result;
  });
}

DWORD WINAPI MAKEDIF_RemoveRecord(DifHandle handle, DifOffset node) {
  // Nothing grows, so the handle stays as it is.
  return undo::EditOpenFile(&handle, MAKEDIF_ERR_FAILED, [&](DifFile& file) {
    if (!file.HoldsNode(node)) return MAKEDIF_ERR_FAILED;
    file.Remove(node);
    return MAKEDIF_OK;
  });
}

DWORD WINAPI MAKEDIF_ModifyRecord(DifHandle* handle, DifOffset node, DWORD parts, const DifRecord* record, BOOL merge) {
  return undo::EditOpenFile(handle, MAKEDIF_ERR_FAILED, [&](DifFile& file) {
    const bool changed = record != nullptr && file.HoldsNode(node) && file.Modify(node, parts, *record, merge);
    return changed ? MAKEDIF_OK : MAKEDIF_ERR_FAILED;
  });
}

DWORD WINAPI MAKEDIF_ReportRegKey(DifHandle* handle, DWORD state, const char* keyPath, DifOffset parent,
                                  DifOffset* node) {
  if (keyPath == nullptr) return MAKEDIF_ERR_FAILED;
  return mw::Guarded(MAKEDIF_ERR_FAILED, [&] {
    const auto route = parent != 0 ? std::vector<undo::Step>{{MAKEDIF_TYPE_REGKEY, keyPath}}
                                   : undo::RouteTo(MAKEDIF_TYPE_REGKEY, keyPath, {}, {});
    return Report(handle, parent, route, {state & undo::kStateBits}, node);
  });
}

DWORD WINAPI MAKEDIF_ReportRegValue(DifHandle* handle, DWORD state, const char* keyPath, const char* valueName,
                                    const DifValueData* oldData, const DifValueData* newData, DifOffset key,
                                    DifOffset* node) {
  undo::Change change{state & undo::kStateBits};
  if (oldData != nullptr) change.oldData.value = *oldData;
  if (newData != nullptr) change.newData.value = *newData;
  return mw::Guarded(MAKEDIF_ERR_FAILED, [&] {
    const auto route = key != 0 ? std::vector{undo::ValueStep(mw::TextOf(valueName))}
                                : undo::RouteTo(MAKEDIF_TYPE_REGVALUE, mw::TextOf(keyPath), {}, mw::TextOf(valueName));
    return Report(handle, key, route, change, node);
  });
}
