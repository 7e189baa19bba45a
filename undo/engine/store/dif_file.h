// A difference file as the engine itself uses it. The MAKEDIF_ exports (makedif.h) are a shell around this class.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "undo/engine/store/archive_header.h"
#include "undo/engine/store/dif_image.h"
#include "undo/engine/store/dif_record.h"
#include "undo/engine/store/record_route.h"
#include "undo/engine/store/sibling_index.h"

namespace undo {

/// A record read from a file, which owns the data of its registry value.
struct StoredRecord : DifRecord {
  StoredRecord() : DifRecord{} {}
  StoredRecord(StoredRecord&& other) noexcept : DifRecord(other.Release()) {}
  ~StoredRecord() { FreeValueData(*this); }

  /// Hands the value data to the caller.
  DifRecord Release() {
    const DifRecord record = *this;
    kind = 0;
    return record;
  }
};

/// The state and data of a record whose names are given apart from it, and so may be of any length.
struct Change {
  uint32_t state;
  DifData oldData{};
  DifData newData{};
  uint32_t callerWord1 = 0;
};

/// An INI section may hold many entries of this name, which are told apart by their values.
bool IsDeviceEntry(std::string_view name);

/// Node offsets stay valid for the life of the file. Running out of memory throws std::bad_alloc.
class DifFile {
 public:
  explicit DifFile(DifImage image) : image_(std::move(image)) {}

  static std::unique_ptr<DifFile> Create(uint32_t initialKb = 1024, uint32_t growthKb = 1024);
  /// Null when the file cannot be read whole or is damaged.
  static std::unique_ptr<DifFile> Open(const std::string& path);
  bool Save(const std::string& path) const;

  void GetHeader(uint32_t parts, ArchiveHeader& header) const;

  /// As MAKEDIF_AddRecord. The analysis block is not stored by this; use Modify.
  uint32_t Add(const DifRecord& record, DifOffset* node = nullptr);
  /// The same along a route that starts below the container `parent`, or at the top of a tree for 0.
  uint32_t Add(DifOffset parent, std::span<const Step> route, const Change& change, DifOffset* node = nullptr);
  /// As MAKEDIF_ModifyRecord. False, with nothing changed, when the new kind would not fit the node's data.
  bool Modify(DifOffset node, uint32_t parts, const DifRecord& record, bool merge = false);
  void Remove(DifOffset node);

  /// The records that match both masks, parents before their children, in the whole file or from `top` down.
  /// Records whose names do not fit a DifRecord are left out.
  std::vector<DifOffset> Select(uint32_t kinds, uint32_t states, DifOffset top = 0) const;
  /// The node of exactly this kind and these names in any state, without walking the file; 0 when there is none or it
  /// is cancelled.
  DifOffset Find(uint32_t kind, std::string_view path, std::string_view section = {}, std::string_view name = {});
  /// Whether a node of the file's trees lies at `offset`. An offset from a caller is checked with this before use: any
  /// other chunk of a node's size would be written through as if it were one.
  bool HoldsNode(DifOffset offset);
  /// The container of a node; 0 for a drive, a root key or an INI file.
  DifOffset Parent(DifOffset node) const;
  uint32_t State(DifOffset node) const;
  StoredRecord Read(DifOffset node) const;

  /// The nodes of the sibling list whose head word is at `head`.
  const SiblingIndex::List& Siblings(DifOffset head) { return index_.At(image_, head); }
  void SetChecksum(DifOffset node, uint32_t checksum);
  const DifImage& Image() const { return image_; }

 private:
  /// Where a name stands in its list: the node that has it, or the one after which it would be linked.
  struct Place {
    DifOffset match = 0;
    DifOffset previous = 0;
  };

  Place Locate(DifOffset head, const std::string& key);
  Place LocateDevice(DifOffset head, const std::string& key, std::string_view value);
  uint32_t AddStep(DifOffset& node, const Step& step, const Change& change);
  DifOffset CreateNode(DifOffset parent, const Step& step, const Change& change);
  void Link(DifOffset head, DifOffset previous, DifOffset node);
  uint32_t MergeInto(DifOffset node, const Change& change);
  void Revive(DifOffset node);
  void ChangeState(DifOffset node, const Change& change, bool merge);
  void Rename(DifOffset node, std::string_view name);
  void StoreAnalysis(DifOffset node, const DifAnalysis& analysis, bool selectionOnly);

  DifImage image_;
  SiblingIndex index_;
  // Ascending, as chunks are only ever added at the end. Read from the trees at the first HoldsNode.
  std::vector<DifOffset> nodes_;
  bool knowsNodes_ = false;
};

}  // namespace undo
