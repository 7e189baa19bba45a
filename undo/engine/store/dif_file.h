// A difference file as the engine itself uses it. The MAKEDIF_ exports (makedif.h) are a shell around this class.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "undo/engine/store/archive_header.h"
#include "undo/engine/store/dif_record.h"

namespace undo {

/// A record read from a file, which owns the data of its registry value.
struct StoredRecord : DifRecord {
  StoredRecord() : DifRecord{} {}
  StoredRecord(StoredRecord&& other) noexcept : DifRecord(other) { other.kind = 0; }
  ~StoredRecord() { FreeValueData(*this); }
};

/// Node offsets stay valid for the life of the file. Running out of memory throws std::bad_alloc.
class DifFile {
 public:
  static std::unique_ptr<DifFile> Create(uint32_t initialKb = 1024, uint32_t growthKb = 1024);
  /// Null when the file cannot be read whole or is damaged.
  static std::unique_ptr<DifFile> Open(const std::string& path);
  bool Save(const std::string& path) const;

  void GetHeader(uint32_t parts, ArchiveHeader& header) const;

  /// As MAKEDIF_AddRecord. The analysis block is not stored by this; use Modify.
  uint32_t Add(const DifRecord& record, DifOffset* node = nullptr);
  /// As MAKEDIF_ModifyRecord.
  void Modify(DifOffset node, uint32_t parts, const DifRecord& record, bool merge = false);
  void Remove(DifOffset node);

  /// The records that match both masks, parents before their children, in the whole file or from `top` down.
  /// Records whose names do not fit a DifRecord are left out.
  std::vector<DifOffset> Select(uint32_t kinds, uint32_t states, DifOffset top = 0) const;
  /// The node of exactly this kind and these names in any state, without walking the file; 0 when there is none or it
  /// is cancelled.
  DifOffset Find(uint32_t kind, std::string_view path, std::string_view section = {}, std::string_view name = {});
  /// The container of a node; 0 for a drive, a root key or an INI file.
  DifOffset Parent(DifOffset node) const;
  uint32_t State(DifOffset node) const;
  StoredRecord Read(DifOffset node) const;
};

}  // namespace undo
