// The scans of added folders and keys.
#include "undo/engine/analysis/newcomers.h"

#include "support/file.h"
#include "support/path.h"
#include "support/registry.h"
#include "support/text.h"
#include "undo/engine/util/registry_path.h"

namespace undo {

DWORD NewcomerScan::ScanFolder(const std::string& path) {
  // What a link leads to is not in the folder, and must not be deleted with it.
  if ((mw::AttributesOf(path).value_or(0) & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return 0;

  DWORD found = 0;
  for (const mw::FolderEntry& entry : mw::ListFolder(path)) {
    if (!session_.Continues()) break;
    const std::string entryPath = mw::JoinPath(path, entry.name);
    const DWORD kind = entry.IsFolder() ? MAKEDIF_TYPE_DIR : MAKEDIF_TYPE_FILE;
    if (IsRecorded(kind, entryPath)) {
      session_.Send(IRESTLIB_MSG_KNOWNENTRY, 0, entry.name.c_str());
      continue;
    }
    const DWORD foundBelow = entry.IsFolder() ? ScanFolder(entryPath) : 0;
    if (AddFound(kind, entryPath, "", foundBelow)) found += 1 + foundBelow;
    session_.Send(IRESTLIB_MSG_NEWENTRY, 0, entry.name.c_str());
  }
  return found;
}

DWORD NewcomerScan::ScanKey(const std::string& path) {
  const auto [scanned, isNew] = scannedKeys_.emplace(mw::FoldCase(path), 0);
  DWORD& found = scanned->second;
  const RegistryPath split = SplitRegistryPath(path);
  const auto key = isNew && path.size() < MAX_PATH ? mw::RegKey::Open(split.root, split.subkey) : std::nullopt;
  if (!key) return found;

  for (const mw::RegValue& value : key->Values()) {
    if (!session_.Continues()) break;
    const bool isKnown = IsRecorded(MAKEDIF_TYPE_REGVALUE, path, value.name);
    if (!isKnown && AddFound(MAKEDIF_TYPE_REGVALUE, path, value.name, 0)) ++found;
    session_.Send(isKnown ? IRESTLIB_MSG_KNOWNVALUE : IRESTLIB_MSG_NEWVALUE, 0, value.name.c_str());
  }
  for (const std::string& name : key->SubKeys()) {
    if (!session_.Continues()) break;
    const std::string subkey = path + "\\" + name;
    const bool isKnown = IsRecorded(MAKEDIF_TYPE_REGKEY, subkey);
    const DWORD foundBelow = ScanKey(subkey);
    if (!isKnown && AddFound(MAKEDIF_TYPE_REGKEY, subkey, "", foundBelow)) ++found;
  }
  return found;
}

bool NewcomerScan::IsRecorded(DWORD kind, const std::string& path, const std::string& name) const {
  const DifOffset node = file_.Find(kind, path, {}, name);
  return node != 0 && (file_.State(node) & MAKEDIF_STATE_RECORDS) != 0;
}

// A name that is too long for a record gets none. It stays, and so does the folder or key around it.
bool NewcomerScan::AddFound(DWORD kind, const std::string& path, const std::string& name, DWORD foundBelow) {
  StoredRecord record;
  record.kind = kind;
  record.state = MAKEDIF_STATE_FOUND;
  record.analysis.foundBelow = foundBelow;
  DifOffset node = 0;
  if (mw::CopyText(record.path, path) && mw::CopyText(record.name, name)) file_.Add(record, &node);
  if (node == 0) return false;

  // The node may have been there already: cancelled, or as the mere parent of another.
  inspector_.Inspect(record);
  return file_.Modify(node, MAKEDIF_PART_STATE | MAKEDIF_PART_ANALYSIS, record);
}

}  // namespace undo
