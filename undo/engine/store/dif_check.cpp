// Follows every reference of a difference file once.
#include "undo/engine/store/dif_check.h"

#include <algorithm>

namespace undo {
namespace {

class Checker {
 public:
  explicit Checker(const DifImage& image) : image_(image), unclaimed_(image.DataSize() + 1) {}

  bool Run() {
    if (!CheckHeader() || !FindChunks() || !CheckRoot()) {
      return false;
    }
    while (!pending_.empty()) {
      const List list = pending_.back();
      pending_.pop_back();
      if (!CheckList(list)) {
        return false;
      }
    }
    return true;
  }

 private:
  struct List {
    DifOffset first;
    DifOffset parent;
    bool holdsContainers;
  };

  bool CheckHeader() const {
    const DifHeader header = image_.Header();
    return header.kindTag == kKindTag && header.used == image_.DataSize() + kLengthSize && header.used > kRootOffset &&
           header.growth <= kMaxSizeKb * kKilobyte &&
           std::all_of(image_.Address(0), image_.Address(kRootOffset - kLengthSize), [](uint8_t b) { return b == 0; });
  }

  bool FindChunks() {
    const uint32_t end = image_.DataSize();
    DifOffset chunk = kRootOffset;
    while (chunk <= end) {
      const uint32_t size = image_.ChunkSize(chunk);
      if (size > end - chunk) {
        return false;
      }
      unclaimed_[chunk] = true;
      chunk += size + kLengthSize;
    }
    return chunk == end + kLengthSize;
  }

  // A chunk can be claimed once. That rules out cycles, and also two records that would overwrite each other's data.
  bool Claim(DifOffset chunk, size_t size) {
    if (chunk >= unclaimed_.size() || !unclaimed_[chunk] || image_.ChunkSize(chunk) < size) {
      return false;
    }
    unclaimed_[chunk] = false;
    return true;
  }

  bool CheckString(DifOffset text) {
    return text == 0 || (Claim(text, 1) && std::memchr(image_.Address(text), 0, image_.ChunkSize(text)) != nullptr);
  }

  bool CheckRoot() {
    if (!Claim(kRootOffset, sizeof(DifRoot))) {
      return false;
    }
    const DifRoot root = image_.Root();
    for (const DifOffset first : root.trees) {
      pending_.push_back({first, 0, true});
    }
    return Claim(root.statistics, sizeof(DifStatistics)) && CheckString(root.description) && CheckString(root.path);
  }

  bool CheckList(const List& list) {
    for (DifOffset offset = list.first; offset != 0; offset = image_.Node(offset).next) {
      if (!Claim(offset, sizeof(DifNode))) {
        return false;
      }
      const DifNode node = image_.Node(offset);
      if (node.parent != list.parent || node.IsContainer() != list.holdsContainers || !CheckNode(offset, node)) {
        return false;
      }
    }
    return true;
  }

  bool CheckNode(DifOffset offset, const DifNode& node) {
    const Shape shape = ShapeOf(node.flags);
    const bool nameIsSound = node.name >= kFirstNameCode || CheckString(node.name);
    if (shape == Shape::Unknown || !nameIsSound || !CheckAnalysis(shape, node.analysis)) {
      return false;
    }
    if (shape == Shape::Container) {
      pending_.push_back({node.firstContainer, offset, true});
      pending_.push_back({node.firstLeaf, offset, false});
      return true;
    }
    return CheckData(shape, node.oldData, kOldFileChunkSize) && CheckData(shape, node.newData, kNewFileChunkSize);
  }

  bool CheckAnalysis(Shape shape, DifOffset chunk) {
    return chunk == 0 || (Claim(chunk, sizeof(AnalysisChunk)) &&
                          CheckData(shape, image_.Load<AnalysisChunk>(chunk).current, kNewFileChunkSize));
  }

  bool CheckData(Shape shape, DifOffset chunk, uint32_t fileChunkSize) {
    if (chunk == 0) {
      return true;
    }
    switch (shape) {
      case Shape::File:
        return Claim(chunk, fileChunkSize);
      case Shape::Value:
        return Claim(chunk, sizeof(ValueChunk)) && CheckValue(image_.Load<ValueChunk>(chunk));
      case Shape::Entry:
        return Claim(chunk, sizeof(EntryChunk)) && CheckString(image_.Load<EntryChunk>(chunk).text);
      default:
        return false;
    }
  }

  bool CheckValue(const ValueChunk& value) {
    return value.type == kInlineValueType || value.data == 0 || Claim(value.data, value.size);
  }

  const DifImage& image_;
  std::vector<bool> unclaimed_;  // by offset: a chunk begins here that nothing has referred to yet
  std::vector<List> pending_;
};

}  // namespace

bool IsSound(const DifImage& image) { return Checker(image).Run(); }

}  // namespace undo
