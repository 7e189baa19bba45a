// Finds what changed between two INI snapshots. Equal totals prove nothing, so the entries are always compared.
#include "support/path.h"
#include "undo/engine/snapshot/ini_snapshot.h"
#include "undo/engine/snapshot/name_pairs.h"
#include "undo/engine/store/dif_walk.h"
#include "undo/engine/util/checksum.h"

namespace undo {
namespace {

DifOffset IniFileOf(const DifFile& snapshot) { return snapshot.Image().Load<DifOffset>(TreeHead(Tree::Ini)); }

DifEntryData DataOf(const DifFile& snapshot, DifOffset entry) {
  DifEntryData data = snapshot.Read(entry).oldData.entry;
  if (data.checksum == 0) {
    data.checksum = BlockChecksum(data.text, std::strlen(data.text));
  }
  return data;
}

// The "device" entries from `first` on, by their values.
SiblingIndex::List DriversFrom(const DifFile& snapshot, DifOffset first) {
  const DifImage& image = snapshot.Image();
  SiblingIndex::List drivers;
  for (DifOffset entry = first; entry != 0; entry = image.Node(entry).next) {
    if (!IsDeviceEntry(OwnName(image, image.Node(entry)))) {
      break;
    }
    drivers.emplace(SortKey({EntryText(image, image.Node(entry).oldData)}), entry);
  }
  return drivers;
}

class Comparison {
 public:
  Comparison(DifFile& earlier, DifFile& later, DifFile& changes)
      : earlier_(earlier), later_(later), changes_(changes) {}

  uint32_t Run() {
    const auto sections = PairChildren(earlier_, later_, {IniFileOf(earlier_), IniFileOf(later_)}, ContainersHead);
    for (const NodePair section : sections) {
      if (section.earlier == 0 || section.later == 0) {
        Add(RecordOf(section));
      }
    }
    for (const NodePair section : sections) {
      for (const NodePair entry : PairChildren(earlier_, later_, section, LeavesHead)) {
        CompareName(entry);
      }
    }
    return result_;
  }

 private:
  void CompareName(NodePair entry) {
    const StoredRecord record = RecordOf(entry);
    if (!IsDriverLine(record.section, record.name)) {
      CompareEntry(entry);
      return;
    }
    for (const NodePair driver : PairByName(DriversFrom(earlier_, entry.earlier), DriversFrom(later_, entry.later))) {
      CompareEntry(driver);
    }
  }

  void CompareEntry(NodePair entry) {
    StoredRecord record = RecordOf(entry);
    record.oldData.entry = entry.earlier != 0 ? DataOf(earlier_, entry.earlier) : DifEntryData{};
    record.newData.entry = entry.later != 0 ? DataOf(later_, entry.later) : DifEntryData{};
    if (record.state != MAKEDIF_STATE_MODIFIED || !mw::SameName(record.oldData.entry.text, record.newData.entry.text)) {
      Add(record);
    }
  }

  // The names of the pair, with the state that it would have as a change.
  StoredRecord RecordOf(NodePair pair) const {
    StoredRecord record = pair.earlier != 0 ? earlier_.Read(pair.earlier) : later_.Read(pair.later);
    record.state = pair.State();
    return record;
  }

  void Add(const DifRecord& record) {
    if (result_ == MAKEDIF_OK) {
      result_ = changes_.Add(record);
    }
  }

  DifFile& earlier_;
  DifFile& later_;
  DifFile& changes_;
  uint32_t result_ = MAKEDIF_OK;
};

}  // namespace

uint32_t CompareIniSnapshots(DifFile& earlier, DifFile& later, DifFile& changes) {
  return Comparison(earlier, later, changes).Run();
}

}  // namespace undo
