// The texts and the order of the Details list.
#include "undo/engine/details/columns.h"

#include <cstring>

#include "support/path.h"
#include "support/system.h"
#include "support/text.h"
#include "undo/engine/library.h"
#include "undo/engine/restore/record_view.h"
#include "undo/engine/util/dlutil.h"

namespace undo {
namespace {

constexpr size_t kMostBytesShown = 252;
constexpr const char* kTypeNames[] = {"REG_NONE",   "REG_SZ",       "REG_EXPAND_SZ",
                                      "REG_BINARY", "REG_DWORD",    "REG_DWORD_BIG_ENDIAN",
                                      "REG_LINK",   "REG_MULTI_SZ", "REG_RESOURCE_LIST"};

std::string Text(UINT id) { return mw::LoadText(id, LanguageModule()); }

// The version that one of the last six columns shows; null when the record has none.
const DifData* VersionIn(const DifRecord& record, int column) {
  if (column == kOldStampColumn || column == kOldDataColumn) return HasOldVersion(record) ? &record.oldData : nullptr;
  if (column == kNewStampColumn || column == kNewDataColumn) return HasNewVersion(record) ? &record.newData : nullptr;
  return (record.analysis.currentState & IRESTLIB_NOW_EXISTS) != 0 ? &record.analysis.current : nullptr;
}

std::string StampText(DWORD kind, const DifData& version) {
  const std::string format = Text(IDS_STAMP_FORMAT);
  if (kind == MAKEDIF_TYPE_REGVALUE) {
    const DWORD type = version.value.type;
    const char* name = type < std::size(kTypeNames) ? kTypeNames[type] : "<Not defined!>";
    return mw::Format(format.c_str(), name, version.value.size, 0ul);
  }
  char time[MAX_PATH];
  if (kind != MAKEDIF_TYPE_FILE || !DLUTIL_FileTimeToSZ(&version.file.writeTime, time, sizeof time)) return "";
  return mw::Format(format.c_str(), time, version.file.sizeLow, version.file.sizeHigh);
}

std::string ValueText(const DifValueData& value) {
  const std::string_view bytes = BytesOf(value);
  std::string text;
  if (value.type == REG_SZ) {
    text = mw::FieldText(bytes.data(), std::min(bytes.size(), kMostBytesShown - 1));
  } else if (value.type == REG_DWORD && bytes.size() == sizeof(DWORD)) {
    DWORD number = 0;
    std::memcpy(&number, bytes.data(), sizeof number);
    text = std::to_string(number);
  } else {
    for (const BYTE byte : bytes.substr(0, kMostBytesShown)) text += mw::Format("%02x ", byte);
  }
  return bytes.size() > kMostBytesShown ? text + "..." : text;
}

std::string TextOrNothing(const DifRecord& record, int column) {
  switch (column) {
    case kKindColumn:
      return Text(KindString(record));
    case kStateColumn:
      return Text(StateString(record));
    case kActionColumn:
      return Text(ActionString(record));
    case kNameColumn:
      return FullNameOf(record);
    case kSavedAsColumn:
      if (record.kind != MAKEDIF_TYPE_FILE || !HasOldVersion(record)) return "";
      return BackupMemberName(record.oldData.file.backupNumber);
  }
  const DifData* version = VersionIn(record, column);
  if (version == nullptr) return "";
  if (column < kOldDataColumn) return StampText(record.kind, *version);
  if (record.kind == MAKEDIF_TYPE_REGVALUE) return ValueText(version->value);
  return record.kind == MAKEDIF_TYPE_INIENTRY ? version->entry.text : "";
}

uint64_t Pair(DWORD high, DWORD low) { return uint64_t{high} << 32 | low; }

Rank RankOfFile(const DifRecord& record, int column) {
  const auto byTime = [](const DifData& version) {
    return Rank{Pair(version.file.writeTime.dwHighDateTime, version.file.writeTime.dwLowDateTime)};
  };
  switch (column) {
    case kSavedAsColumn:
      return {record.oldData.file.backupNumber};
    case kOldStampColumn:
      return byTime(record.oldData);
    case kNewStampColumn:
      return byTime(record.newData);
    case kNameColumn:
    case kCurrentStampColumn:
      return byTime(record.analysis.current);
    default:
      return {};
  }
}

}  // namespace

std::string CellText(const DifRecord& record, int column) {
  const std::string text = TextOrNothing(record, column);
  return text.empty() ? Text(IDS_EMPTY_CELL) : text;
}

Rank RankOf(const DifRecord& record, int column) {
  if (column == kKindColumn) return {IRESTLIB_RISK_HIGH - record.analysis.risk};
  if (column == kActionColumn) return {record.analysis.action};
  if (record.kind == MAKEDIF_TYPE_FILE) return RankOfFile(record, column);
  if (column == kNameColumn) return {0, mw::FoldCase(FullNameOf(record))};
  if (column != kCurrentStampColumn || record.kind != MAKEDIF_TYPE_REGVALUE) return {};
  const DifValueData& value = record.analysis.current.value;
  return {Pair(value.type, value.size), std::string(BytesOf(value))};
}

}  // namespace undo
