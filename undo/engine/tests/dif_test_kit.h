// Difference files for tests, used through dlundo's exports and listed as lines of text.
#pragma once

#include <string>
#include <vector>

#include "support/text.h"
#include "testkit/testkit.h"
#include "undo/engine/store/makedif.h"

namespace undo::test {

using Lines = std::vector<std::string>;

inline DifRecord Record(DWORD state, DWORD kind, const std::string& path, const std::string& name = "",
                        const std::string& section = "") {
  DifRecord record{state, kind};
  mw::CopyText(record.path, path);
  mw::CopyText(record.section, section);
  mw::CopyText(record.name, name);
  return record;
}

// Points into `bytes`.
inline DifValueData Value(DWORD type, std::string_view bytes) {
  return {0, type, bytes.size(), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

// "+" added, "-" deleted, "*" modified, "=" present, "?" found, "." changed below; then the names; then, for values
// and entries, "old>new" without NULs.
inline std::string Describe(const DifRecord& record) {
  const char mark = "=+-*.?"[__builtin_ctz(record.state)];
  std::string line = mark + std::string(record.path);
  if (record.section[0] != '\0') line += mw::Format("[%s]", record.section);
  const auto text = [&](const DifData& data) {
    if (record.kind == MAKEDIF_TYPE_INIENTRY) return std::string(data.entry.text);
    return mw::ReplaceAll({reinterpret_cast<char*>(data.value.data), data.value.size}, {"\0", 1}, "");
  };
  if (record.kind == MAKEDIF_TYPE_REGVALUE || record.kind == MAKEDIF_TYPE_INIENTRY) {
    line += mw::Format(" %s:", record.name) + text(record.oldData) + ">" + text(record.newData);
  }
  return line;
}

class Dif {
 public:
  Dif() : handle(MAKEDIF_CreateFile(1, 1)) {}
  explicit Dif(const std::string& path) : handle(MAKEDIF_OpenFile(path.c_str())) {}
  Dif(const Dif&) = delete;
  Dif& operator=(const Dif&) = delete;
  ~Dif() { MAKEDIF_CloseFile(handle); }

  DWORD Add(const DifRecord& record, DifOffset* node = nullptr) { return MAKEDIF_AddRecord(&handle, &record, node, 0); }
  DWORD Save(const std::string& path) const { return MAKEDIF_SaveFile(handle, path.c_str()); }

  ArchiveHeader Header() const {
    ArchiveHeader header{};
    MAKEDIF_GetHeader(handle, MAKEDIF_HEADER_ALL, &header);
    return header;
  }

  Lines List(DWORD kinds = MAKEDIF_TYPE_ANY, DWORD states = MAKEDIF_STATE_RECORDS, const char* path = nullptr,
             const char* section = nullptr, const char* name = nullptr) {
    Lines lines;
    DifRecord record;
    DifFindHandle* search = MAKEDIF_FindFirst(&handle, kinds, states, path, section, name, &record);
    for (bool found = search != nullptr; found; found = MAKEDIF_FindNext(search, &record)) {
      lines.push_back(Describe(record));
      FreeValueData(record);
    }
    MAKEDIF_FindClose(search);
    return lines;
  }

  // The first record of that path, without the bytes of a value.
  DifRecord Get(DWORD kind, const std::string& path) {
    constexpr DWORD kAnyState = 0xFF;
    DifRecord record;
    REQUIRE(MAKEDIF_FindClose(MAKEDIF_FindFirst(&handle, kind, kAnyState, path.c_str(), nullptr, nullptr, &record)));
    FreeValueData(record);
    return record;
  }

  DifHandle handle;
};

constexpr DWORD kAdded = MAKEDIF_STATE_ADDED;
constexpr DWORD kDeleted = MAKEDIF_STATE_DELETED;
constexpr DWORD kModified = MAKEDIF_STATE_MODIFIED;
constexpr DWORD kFolder = MAKEDIF_TYPE_DIR;
constexpr DWORD kFile = MAKEDIF_TYPE_FILE;
constexpr DWORD kKey = MAKEDIF_TYPE_REGKEY;
constexpr DWORD kValue = MAKEDIF_TYPE_REGVALUE;
constexpr DWORD kEntry = MAKEDIF_TYPE_INIENTRY;

}  // namespace undo::test
