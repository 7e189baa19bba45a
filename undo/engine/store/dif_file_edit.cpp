// Adding, merging and changing the records of a difference file.
#include "support/text.h"
#include "undo/engine/store/data_chunks.h"
#include "undo/engine/store/dif_file.h"
#include "undo/engine/store/dif_walk.h"
#include "undo/engine/store/merge_rule.h"
#include "undo/engine/store/statistics.h"

namespace undo {
namespace {

constexpr Change kChangedBelow{MAKEDIF_STATE_CHILDCHANGED};

Change ChangeOf(const DifRecord& record) {
  return {record.state & kStateBits, record.oldData, record.newData, record.callerWord1};
}

bool IsAllowed(uint32_t kind, uint32_t state) {
  return (state & (ShapeOf(kind) == Shape::Container ? MAKEDIF_STATE_MODIFIED : MAKEDIF_STATE_CHILDCHANGED)) == 0;
}

}  // namespace

bool IsDeviceEntry(std::string_view name) { return mw::EqualNoCase(name, "device"); }

uint32_t DifFile::Add(const DifRecord& record, DifOffset* node) {
  if (record.kind == MAKEDIF_TYPE_INIFILE) {
    return MAKEDIF_ERR_FAILED;
  }
  const auto route =
      RouteTo(record.kind, mw::FieldText(record.path), mw::FieldText(record.section), mw::FieldText(record.name));
  return Add(0, route, ChangeOf(record), node);
}

uint32_t DifFile::Add(DifOffset parent, std::span<const Step> route, const Change& change, DifOffset* node) {
  if (route.empty() || (parent != 0 && !image_.Node(parent).IsContainer())) {
    return MAKEDIF_ERR_FAILED;
  }
  if (!IsAllowed(route.back().kind, change.state)) {
    return MAKEDIF_ERR_STATE;
  }
  DifOffset current = parent;
  uint32_t result = MAKEDIF_OK;
  for (const Step& step : route) {
    // A drive or a root key is never itself added or deleted.
    const bool isRecord = &step == &route.back() && current != 0;
    result = AddStep(current, step, isRecord ? change : kChangedBelow);
  }
  if (node != nullptr) {
    *node = current;
  }
  const bool existenceIsReported = ShapeOf(route.back().kind) != Shape::Container ||  //
                                   route.back().kind == MAKEDIF_TYPE_INISECTION;
  return existenceIsReported ? result : MAKEDIF_OK;
}

// Moves `node` from a container to its child, which is created or merged with `change`.
uint32_t DifFile::AddStep(DifOffset& node, const Step& step, const Change& change) {
  const DifOffset head = HeadFor(step.kind, node);
  std::string key = SortKey(step.Name());
  const bool byValue =
      step.kind == MAKEDIF_TYPE_INIENTRY && change.state != MAKEDIF_STATE_MODIFIED && IsDeviceEntry(step.text);
  const Place place = byValue ? LocateDevice(head, key, mw::FieldText(change.oldData.entry.text)) : Locate(head, key);
  if (place.match != 0) {
    node = place.match;
    return MergeInto(node, change);
  }

  node = CreateNode(node, step, change);
  DifOffset& firstOfName = index_.At(image_, head)[std::move(key)];
  Link(head, place.previous, node);
  if (firstOfName == 0 || firstOfName == image_.Node(node).next) {
    firstOfName = node;
  }
  return MAKEDIF_OK;
}

DifFile::Place DifFile::Locate(DifOffset head, const std::string& key) {
  const SiblingIndex::List& siblings = Siblings(head);
  const auto following = siblings.lower_bound(key);
  const DifOffset successor = following == siblings.end() ? 0 : following->second;
  Place place;
  if (successor != 0 && following->first == key) {
    place.match = successor;
  }
  if (following != siblings.begin()) {
    place.previous = std::prev(following)->second;
    // The index knows only the first of several "device" entries.
    const bool isRun = IsDeviceEntry(OwnName(image_, image_.Node(place.previous)));
    for (DifOffset next; isRun && (next = image_.Node(place.previous).next) != 0 && next != successor;) {
      place.previous = next;
    }
  }
  return place;
}

DifFile::Place DifFile::LocateDevice(DifOffset head, const std::string& key, std::string_view value) {
  const Place first = Locate(head, key);
  Place place{0, first.previous};
  bool passedGreater = false;
  for (DifOffset offset = first.match; offset != 0; offset = image_.Node(offset).next) {
    const DifNode entry = image_.Node(offset);
    if (!IsDeviceEntry(OwnName(image_, entry))) {
      break;
    }
    const bool isAdded = (entry.State() & MAKEDIF_STATE_ADDED) != 0;
    const int order = SortKey({EntryText(image_, isAdded ? entry.newData : entry.oldData)}).compare(SortKey({value}));
    if (order == 0 && !value.empty()) {
      return {offset, 0};
    }
    // Added entries go to the front whatever their value, so an equal one may still follow a greater one.
    passedGreater = passedGreater || order >= 0;
    if (!passedGreater) {
      place.previous = offset;
    }
  }
  return place;
}

DifOffset DifFile::CreateNode(DifOffset parent, const Step& step, const Change& change) {
  const DifOffset offset = image_.DifAllocChunk(sizeof(DifNode));
  const Shape shape = ShapeOf(step.kind);
  DifNode node{};
  node.parent = parent;
  node.flags = step.kind | change.state;
  node.name = step.code != 0 ? step.code : image_.AddString(step.text);
  if (HasOldData(shape, change.state)) {
    node.oldData = WriteData(image_, 0, shape, Version::Old, change.oldData);
  }
  if (HasNewData(shape, change.state)) {
    node.newData = WriteData(image_, 0, shape, Version::New, change.newData);
  }
  image_.Store(offset, node);
  if (knowsNodes_) {
    nodes_.push_back(offset);
  }

  const bool isRootKey = parent == 0 && step.kind == MAKEDIF_TYPE_REGKEY;
  if (!isRootKey) {
    CountCreation(image_, node);
  }
  return offset;
}

void DifFile::Link(DifOffset head, DifOffset previous, DifOffset node) {
  const DifOffset link = previous != 0 ? previous + offsetof(DifNode, next) : head;
  image_.Store(node + offsetof(DifNode, insertedAfter), previous);
  image_.Store(node + offsetof(DifNode, next), image_.Load<DifOffset>(link));
  image_.Store(link, node);
}

uint32_t DifFile::MergeInto(DifOffset node, const Change& change) {
  const DifNode existing = image_.Node(node);
  const bool isKnown = (existing.State() & change.state) == change.state && !existing.IsCancelled();
  const bool saysNothingNew = existing.IsContainer() && (isKnown || change.state == MAKEDIF_STATE_CHILDCHANGED);
  if (saysNothingNew || change.state == MAKEDIF_STATE_FOUND) {
    return MAKEDIF_ERR_EXISTS;
  }
  Revive(node);
  ChangeState(node, change, true);
  image_.Store(node + offsetof(DifNode, callerWord1), change.callerWord1);
  return MAKEDIF_OK;
}

bool DifFile::Modify(DifOffset node, uint32_t parts, const DifRecord& record, bool merge) {
  if ((parts & MAKEDIF_PART_KIND) != 0) {
    const uint32_t flags = image_.Node(node).flags;
    const uint32_t changed = (merge ? flags : flags & ~MAKEDIF_TYPE_ANY) | (record.kind & MAKEDIF_TYPE_ANY);
    if (ShapeOf(changed) != ShapeOf(flags)) {
      return false;
    }
    image_.Store(node + offsetof(DifNode, flags), changed);
  }
  Revive(node);
  if ((parts & MAKEDIF_PART_STATE) != 0) {
    ChangeState(node, ChangeOf(record), merge);
  }
  if ((parts & MAKEDIF_PART_NAME) != 0) {
    Rename(node, mw::FieldText(record.path));
  }
  if ((parts & (MAKEDIF_PART_ANALYSIS | MAKEDIF_PART_SELECTION)) != 0) {
    StoreAnalysis(node, record.analysis, (parts & MAKEDIF_PART_SELECTION) != 0);
  }
  image_.Store(node + offsetof(DifNode, callerWord1), record.callerWord1);
  if ((parts & MAKEDIF_PART_CALLERWORD2) != 0) {
    image_.Store(node + offsetof(DifNode, callerWord2), record.callerWord2);
  }
  return true;
}

void DifFile::Remove(DifOffset node) {
  const DifNode stored = image_.Node(node);
  if (!stored.IsCancelled()) {
    image_.Store(node + offsetof(DifNode, flags), stored.flags | MAKEDIF_STATE_CANCELLED);
    AdjustLiveCount(image_, -1);
  }
}

void DifFile::Revive(DifOffset node) {
  const DifNode stored = image_.Node(node);
  if (stored.IsCancelled()) {
    image_.Store(node + offsetof(DifNode, flags), stored.flags & ~MAKEDIF_STATE_CANCELLED);
    AdjustLiveCount(image_, 1);
  }
}

void DifFile::ChangeState(DifOffset node, const Change& change, bool merge) {
  DifNode stored = image_.Node(node);
  const Shape shape = ShapeOf(stored.flags);
  const uint32_t state = merge ? MergedState(stored.State(), change.state, stored.IsContainer()) : change.state;

  // An undo goes back to before the first change, so a merge never replaces old data.
  const bool hadOldData = HasOldData(shape, stored.State()) && stored.oldData != 0;
  const bool replacesOldData = !merge && (state & MAKEDIF_STATE_DELETED) != 0;
  if (HasOldData(shape, state) && (!hadOldData || replacesOldData)) {
    stored.oldData = WriteData(image_, stored.oldData, shape, Version::Old, change.oldData);
  }
  if (HasNewData(shape, state) && HasNewData(shape, change.state)) {
    stored.newData = WriteData(image_, stored.newData, shape, Version::New, change.newData);
  }

  stored.flags = (stored.flags & ~kStateBits) | state;
  image_.Store(node, stored);
  if (stored.IsCancelled()) {
    AdjustLiveCount(image_, -1);
  }
}

void DifFile::Rename(DifOffset node, std::string_view name) {
  const uint32_t earlier = image_.Node(node).name;
  if (earlier != 0 && earlier < kFirstNameCode && image_.String(earlier).size() >= name.size()) {
    *std::copy(name.begin(), name.end(), image_.Address(earlier)) = '\0';
  } else {
    image_.Store(node + offsetof(DifNode, name), image_.AddString(name));
  }
  index_.Clear();
}

void DifFile::StoreAnalysis(DifOffset node, const DifAnalysis& analysis, bool selectionOnly) {
  DifNode stored = image_.Node(node);
  if (stored.analysis == 0) {
    stored.analysis = image_.DifAllocChunk(kAnalysisChunkSize);
    image_.Store(node, stored);
  }
  auto chunk = image_.Load<AnalysisChunk>(stored.analysis);
  if (selectionOnly) {
    chunk.selected = analysis.selected;
  } else {
    std::memcpy(&chunk, &analysis, offsetof(AnalysisChunk, current));
    chunk.current = WriteData(image_, chunk.current, ShapeOf(stored.flags), Version::Current, analysis.current);
    chunk.lastWord = analysis.lastWord;
  }
  image_.Store(stored.analysis, chunk);
}

void DifFile::SetChecksum(DifOffset node, uint32_t checksum) {
  image_.Store(node + offsetof(DifNode, checksum), checksum);
}

}  // namespace undo
