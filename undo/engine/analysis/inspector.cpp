// Gathers the facts about files, keys, values and INI entries.
#include "undo/engine/analysis/inspector.h"

#include <new>

#include "support/file.h"
#include "support/registry.h"
#include "support/text.h"
#include "undo/engine/analysis/verdicts.h"
#include "undo/engine/filedb/linked_programs.h"
#include "undo/engine/restore/record_view.h"
#include "undo/engine/restore/steps.h"
#include "undo/engine/util/checksum.h"
#include "undo/engine/util/files.h"
#include "undo/engine/util/registry_path.h"

namespace undo {
namespace {

// The facts that a record's current-state bits repeat.
constexpr struct {
  DWORD fact;
  DWORD bit;
} kStoredFacts[] = {
    {kExists, IRESTLIB_NOW_EXISTS},         {kOlderThanNew, IRESTLIB_NOW_OLDER},    {kNewerThanNew, IRESTLIB_NOW_NEWER},
    {kNotNewSize, IRESTLIB_NOW_OTHER_SIZE}, {kNotNewType, IRESTLIB_NOW_OTHER_TYPE}, {kLinked, IRESTLIB_NOW_LINKED},
};

constexpr DWORD If(bool holds, Fact fact) { return holds ? DWORD{fact} : 0; }

DWORD CompareTimes(const FILETIME& now, const FILETIME& recorded, Fact older, Fact newer) {
  const LONG order = CompareFileTime(&now, &recorded);
  return If(order < 0, older) | If(order > 0, newer);
}

std::optional<mw::RegKey> OpenKey(const char* path) {
  const RegistryPath split = SplitRegistryPath(path);
  return mw::RegKey::Open(split.root, split.subkey, KEY_QUERY_VALUE);
}

// The record frees the copy.
DifValueData OwnedCopyOf(const mw::RegValue& value) {
  auto* bytes = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, value.data.size() + 1));
  if (bytes == nullptr) throw std::bad_alloc();
  value.data.copy(reinterpret_cast<char*>(bytes), value.data.size());
  return {0, value.type, value.data.size(), bytes};
}

DWORD InspectValue(StoredRecord& record) {
  const auto key = OpenKey(record.path);
  const auto now = key ? key->Value(record.name) : std::nullopt;
  if (!now) return 0;
  record.analysis.current.value = OwnedCopyOf(*now);

  DWORD facts = kExists | If(record.name[0] != '\0', kNamed);
  if (HasOldVersion(record)) {
    const DifValueData& before = record.oldData.value;
    facts |= If(now->type != before.type, kNotOldType) | If(now->data == BytesOf(before), kEqualsOld);
  }
  if (HasNewVersion(record)) {
    const DifValueData& after = record.newData.value;
    facts |= If(now->type != after.type, kNotNewType) | If(now->data == BytesOf(after), kEqualsNew) |
             If(now->data.size() != after.size, kNotNewSize);
  }
  return facts;
}

}  // namespace

bool KeyExists(const char* path) { return OpenKey(path) || GetLastError() == ERROR_ACCESS_DENIED; }

void Inspector::Inspect(StoredRecord& record) {
  DWORD facts = 0;
  switch (record.kind) {
    case MAKEDIF_TYPE_DIR:
    case MAKEDIF_TYPE_FILE:
      facts = InspectFile(record);
      break;
    case MAKEDIF_TYPE_REGKEY:
      facts = If(KeyExists(record.path), kExists) | If(record.analysis.foundBelow != 0, kHoldsFound);
      break;
    case MAKEDIF_TYPE_REGVALUE:
      facts = InspectValue(record);
      break;
    case MAKEDIF_TYPE_INISECTION:
    case MAKEDIF_TYPE_INIENTRY:
      facts = InspectIni(record);
      break;
  }
  for (const auto [fact, bit] : kStoredFacts) {
    if ((facts & fact) != 0) record.analysis.currentState |= bit;
  }
  if (record.state == MAKEDIF_STATE_FOUND) record.analysis.currentState |= IRESTLIB_NOW_FOUND;
  Decide(record, facts, proposesChangesSince_);
}

DWORD Inspector::InspectFile(DifRecord& record) const {
  if (record.kind == MAKEDIF_TYPE_DIR) return If(mw::IsFolder(record.path), kExists);
  const auto now = FileDataOf(record.path);
  if (!now) return 0;
  record.analysis.current.file = *now;
  record.analysis.linkedPrograms = LinkedPrograms(record.path, file_, 1).value_or(ProgramList{}).size();

  DWORD facts = kExists | If(record.analysis.linkedPrograms != 0, kLinked);
  if (HasOldVersion(record)) {
    const DifFileData& before = record.oldData.file;
    facts |= CompareTimes(now->writeTime, before.writeTime, kOlderThanOld, kNewerThanOld) |
             If(CompareFileTime(&now->writeTime, &before.writeTime) == 0 && now->sizeLow == before.sizeLow &&
                    now->sizeHigh == before.sizeHigh,
                kEqualsOld);
  }
  if (HasNewVersion(record)) {
    const DifFileData& after = record.newData.file;
    facts |= CompareTimes(now->writeTime, after.writeTime, kOlderThanNew, kNewerThanNew) |
             If(now->sizeLow != after.sizeLow || now->sizeHigh != after.sizeHigh, kNotNewSize);
  }
  return facts;
}

DWORD Inspector::InspectIni(DifRecord& record) {
  if (iniPath_ != record.path) {
    iniPath_ = record.path;
    ini_.reset();
    if (auto text = IniText::Load(iniPath_)) ini_.emplace(std::move(*text));
  }
  // What cannot be read is taken to be as the installation left it: its undo is then tried, and fails openly.
  if (!ini_) return If(HasNewVersion(record), kExists);
  if (record.kind == MAKEDIF_TYPE_INISECTION) return If(ini_->HasSection(record.section), kExists);

  const auto now = ini_->Value(EntryNameOf(record));
  const bool equalsOld = HasOldVersion(record) && now == record.oldData.entry.text;
  const bool equalsNew = HasNewVersion(record) && now == record.newData.entry.text;
  // An empty entry is as good as none, unless that is just what was recorded.
  if (!now || (now->empty() && !equalsOld && !equalsNew)) return 0;
  DifEntryData& current = record.analysis.current.entry;
  mw::CopyText(current.text, MAX_PATH, *now);
  current.checksum = BlockChecksum(current.text, std::strlen(current.text));
  return kExists | If(equalsOld, kEqualsOld) | If(equalsNew, kEqualsNew);
}

}  // namespace undo
