// The stored form of a difference file: a header, then chunks that refer to each other by offset. Free of Win32.
#pragma once

#include <cstddef>
#include <cstdint>

#include "undo/engine/store/dif_constants.h"

namespace undo {

constexpr uint32_t kKindTag = 101;
constexpr uint32_t kKilobyte = 1024;
constexpr uint32_t kMaxSizeKb = 0xFFFF;

struct DifHeader {
  char signature[32];
  uint32_t used;  // where the data of the next chunk would begin
  uint32_t capacity;
  uint32_t growth;
  uint32_t kindTag;
};
static_assert(sizeof(DifHeader) == 48);

/// Each chunk is its length followed by its data, and is addressed by the offset of the data.
constexpr uint32_t kLengthSize = sizeof(uint32_t);
/// The bytes before the first chunk are zero, so that offset 0 reads as the empty string.
constexpr DifOffset kRootOffset = 32;

enum class Tree { Files, Registry, Ini, Spare };
constexpr size_t kTreeCount = 4;

struct DifRoot {
  uint32_t version;
  uint32_t callerWordA;
  DifOffset description;
  DifOffset path;
  uint32_t creationTimeLow;
  uint32_t creationTimeHigh;
  uint32_t reserved[2];
  DifOffset statistics;
  uint32_t unused;
  DifOffset trees[kTreeCount];
  uint32_t callerWordB;
};
static_assert(sizeof(DifRoot) == 60);

/// What a node's two variable words and its current-data chunk hold.
enum class Shape { Container, File, Value, Entry, Unknown };

constexpr Shape ShapeOf(uint32_t kind) {
  if ((kind & MAKEDIF_TYPE_CONTAINERS) != 0) {
    return Shape::Container;
  }
  if ((kind & MAKEDIF_TYPE_FILE) != 0) {
    return Shape::File;
  }
  if ((kind & MAKEDIF_TYPE_REGVALUE) != 0) {
    return Shape::Value;
  }
  return (kind & MAKEDIF_TYPE_INIENTRY) != 0 ? Shape::Entry : Shape::Unknown;
}

constexpr bool HasOldData(Shape shape, uint32_t state) {
  const uint32_t present = shape == Shape::Entry ? MAKEDIF_STATE_PRESENT : 0;
  return shape != Shape::Container && (state & (MAKEDIF_STATE_DELETED | MAKEDIF_STATE_MODIFIED | present)) != 0;
}

constexpr bool HasNewData(Shape shape, uint32_t state) {
  return shape != Shape::Container && (state & (MAKEDIF_STATE_ADDED | MAKEDIF_STATE_MODIFIED)) != 0;
}

constexpr uint32_t kStateBits = 0xFF;
/// A name word from here up is the code of a root key or MAKEDIF_NAME_DEFAULT, not an offset.
constexpr uint32_t kFirstNameCode = 0x80000000;

struct DifNode {
  DifOffset parent;
  DifOffset insertedAfter;
  DifOffset next;
  uint32_t flags;  // kind, cancel flag and state
  uint32_t name;
  uint32_t checksum;
  union {
    DifOffset firstContainer;
    DifOffset oldData;
  };
  union {
    DifOffset firstLeaf;
    DifOffset newData;
  };
  DifOffset analysis;
  uint32_t callerWord1;
  uint32_t callerWord2;

  uint32_t Kind() const { return flags & MAKEDIF_TYPE_ANY; }
  uint32_t State() const { return flags & kStateBits; }
  bool IsCancelled() const { return (flags & MAKEDIF_STATE_CANCELLED) != 0; }
  bool IsContainer() const { return ShapeOf(flags) == Shape::Container; }
  bool Matches(uint32_t kinds, uint32_t states) const {
    return (Kind() & kinds) != 0 && (State() & states) != 0 && !IsCancelled();
  }
};
static_assert(sizeof(DifNode) == 44);

// A sibling list is named by its head: the offset of the word that points to its first node.

constexpr DifOffset TreeHead(Tree tree) {
  return kRootOffset + offsetof(DifRoot, trees) + static_cast<uint32_t>(tree) * sizeof(DifOffset);
}
constexpr DifOffset ContainersHead(DifOffset container) { return container + offsetof(DifNode, firstContainer); }
constexpr DifOffset LeavesHead(DifOffset container) { return container + offsetof(DifNode, firstLeaf); }

/// The first five words of a DifFileData.
constexpr uint32_t kNewFileChunkSize = 20;
/// All nine, with the attributes and the backup number exchanged.
constexpr uint32_t kOldFileChunkSize = 36;
/// The current data of an entry get this much room, although they are an EntryChunk.
constexpr uint32_t kCurrentEntryChunkSize = 20;

/// REG_DWORD, whose bytes stand in the place of the data offset.
constexpr uint32_t kInlineValueType = 4;

struct ValueChunk {
  uint32_t checksum;
  uint32_t type;
  uint32_t size;
  DifOffset data;
};

struct EntryChunk {
  uint32_t checksum;
  DifOffset text;
};

constexpr uint32_t kAnalysisChunkSize = 816;

/// The part of an analysis chunk that is used.
struct AnalysisChunk {
  uint32_t selected;
  uint32_t verdict[6];
  uint32_t foundBelow;
  DifOffset current;
  uint32_t lastWord;
};

}  // namespace undo
