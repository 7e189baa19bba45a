// Undoing the records of the registry and of INI files.
#include "support/file.h"
#include "support/registry.h"
#include "undo/engine/restore/record_view.h"
#include "undo/engine/restore/steps.h"
#include "undo/engine/util/registry_path.h"

namespace undo {
namespace {

bool IsEmpty(const mw::RegKey& key) {
  DWORD subkeys = 0;
  DWORD values = 0;
  const LONG result = RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                                       nullptr, nullptr, nullptr, nullptr);
  return result == ERROR_SUCCESS && subkeys == 0 && values == 0;
}

// Windows deletes a key together with its values, and on 9x with its subkeys too, ticked or not.
bool DeleteEmptyKey(const RegistryPath& path) {
  const auto key = mw::RegKey::Open(path.root, path.subkey);
  if (!key) return mw::LastErrorIsNotFound();
  return !path.subkey.empty() && IsEmpty(*key) && RegDeleteKeyA(path.root, path.subkey.c_str()) == ERROR_SUCCESS;
}

bool DeleteValue(const RegistryPath& path, const char* name) {
  const auto key = mw::RegKey::Open(path.root, path.subkey, KEY_SET_VALUE);
  return (key && key->DeleteValue(name)) || mw::LastErrorIsNotFound();
}

bool WriteOldValue(const std::optional<mw::RegKey>& key, const DifRecord& record) {
  const DifValueData& old = record.oldData.value;
  const bool hasData = old.data != nullptr || old.size == 0;
  return key && hasData && key->SetValue(record.name, old.type, BytesOf(old));
}

Outcome UndoKey(const DifRecord& record, const RegistryPath& path) {
  switch (record.analysis.action) {
    case IRESTLIB_ACTION_RESTORE:
      return mw::RegKey::Create(path.root, path.subkey) ? &RestoreCounters::keysCreated : kFailed;
    case IRESTLIB_ACTION_DELETE:
      return DeleteEmptyKey(path) ? &RestoreCounters::keysDeleted : kFailed;
    default:
      return nullptr;
  }
}

Outcome UndoValue(const DifRecord& record, const RegistryPath& path) {
  switch (record.analysis.action) {
    case IRESTLIB_ACTION_RESTORE: {
      const auto key = mw::RegKey::Create(path.root, path.subkey);
      return WriteOldValue(key, record) ? &RestoreCounters::valuesWrittenBack : kFailed;
    }
    case IRESTLIB_ACTION_REPLACE: {
      const auto key = mw::RegKey::Open(path.root, path.subkey, KEY_SET_VALUE);
      return WriteOldValue(key, record) ? &RestoreCounters::valuesSetBack : kFailed;
    }
    case IRESTLIB_ACTION_DELETE:
      return DeleteValue(path, record.name) ? &RestoreCounters::valuesDeleted : kFailed;
    default:
      return nullptr;
  }
}

}  // namespace

Outcome UndoRegistryRecord(const DifRecord& record) {
  const RegistryPath path = SplitRegistryPath(record.path);
  return record.kind == MAKEDIF_TYPE_REGKEY ? UndoKey(record, path) : UndoValue(record, path);
}

bool UndoIniRecord(const DifRecord& record, IniText& text) {
  const bool deletes = record.analysis.action == IRESTLIB_ACTION_DELETE;
  if (record.kind == MAKEDIF_TYPE_INISECTION) {
    if (deletes) return text.RemoveSection(record.section);
    text.AddSection(record.section);
  } else if (deletes) {
    text.RemoveEntry(EntryNameOf(record));
  } else {
    text.SetValue(EntryNameOf(record), record.oldData.entry.text);
  }
  return true;
}

IniEntryName EntryNameOf(const DifRecord& record) {
  const DifData& latest = (record.state & MAKEDIF_STATE_DELETED) != 0 ? record.oldData : record.newData;
  return {record.section, record.name, latest.entry.text};
}

}  // namespace undo
