// Small readings of an analysed record that the engine and the undo application share.
#pragma once

#include <bit>
#include <string>
#include <string_view>

#include "interfaces/dlundeng.h"
#include "undo/engine/restore/irestlib.h"

namespace undo {

inline bool HasOldVersion(const DifRecord& record) {
  return (record.state & (MAKEDIF_STATE_DELETED | MAKEDIF_STATE_MODIFIED)) != 0;
}

inline bool HasNewVersion(const DifRecord& record) {
  return (record.state & (MAKEDIF_STATE_ADDED | MAKEDIF_STATE_MODIFIED)) != 0;
}

inline std::string_view BytesOf(const DifValueData& value) {
  return value.data != nullptr ? std::string_view(reinterpret_cast<const char*>(value.data), value.size) : "";
}

/// The three parts of the name as one path.
inline std::string FullNameOf(const DifRecord& record) {
  std::string name = record.path;
  for (const std::string_view part : {record.section, record.name}) {
    if (!part.empty()) name.append("\\").append(part);
  }
  return record.kind == MAKEDIF_TYPE_REGVALUE && record.name[0] == '\0' ? name + "\\(Default)" : name;
}

// These three give strings of the language DLL.

inline UINT KindString(const DifRecord& record) { return IDS_FIRST_KIND + std::countr_zero(HIWORD(record.kind)); }

inline UINT StateString(const DifRecord& record) {
  switch (record.state) {
    case MAKEDIF_STATE_ADDED:
      return IDS_STATE_ADDED;
    case MAKEDIF_STATE_DELETED:
      return IDS_STATE_DELETED;
    case MAKEDIF_STATE_MODIFIED:
      return IDS_STATE_MODIFIED;
    case MAKEDIF_STATE_FOUND:
      return IDS_STATE_FOUND;
    default:
      return IDS_NEITHER;
  }
}

inline UINT ActionString(const DifRecord& record) {
  switch (record.analysis.action) {
    case IRESTLIB_ACTION_RESTORE:
      return IDS_ACTION_RESTORE;
    case IRESTLIB_ACTION_DELETE:
      return IDS_ACTION_DELETE;
    case IRESTLIB_ACTION_REPLACE:
      return IDS_ACTION_REPLACE;
    default:
      return IDS_NEITHER;
  }
}

}  // namespace undo
