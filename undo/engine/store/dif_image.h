// The memory block of a difference file: its chunks, and its scrambled form on disk. Free of Win32.
#pragma once

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "undo/engine/store/dif_layout.h"

namespace undo {

/// Offsets are trusted: an image is either built here or has passed IsSound. Chunks are not aligned and move when the
/// block grows, so they are read and written by value, and a view lasts only until the next allocation.
class DifImage {
 public:
  /// An image that holds the root and statistics blocks.
  DifImage(uint32_t capacity, uint32_t growth);

  /// Nothing when the bytes are not a whole, sound difference file.
  static std::optional<DifImage> FromSaved(std::string_view saved);
  std::string ToSaved() const;

  /// A new chunk of zeros. Throws std::bad_alloc.
  DifOffset DifAllocChunk(size_t size);
  DifOffset AddBytes(std::span<const uint8_t> bytes);
  DifOffset AddString(std::string_view text);

  template <typename T>
  T Load(DifOffset offset) const {
    T value;
    std::memcpy(&value, Address(offset), sizeof value);
    return value;
  }
  template <typename T>
  void Store(DifOffset offset, const T& value) {
    std::memcpy(Address(offset), &value, sizeof value);
  }

  DifNode Node(DifOffset offset) const { return Load<DifNode>(offset); }
  DifRoot Root() const { return Load<DifRoot>(kRootOffset); }
  std::string_view String(DifOffset offset) const { return reinterpret_cast<const char*>(Address(offset)); }
  uint32_t ChunkSize(DifOffset chunk) const { return Load<uint32_t>(chunk - kLengthSize); }

  DifHeader Header() const;
  /// The end of the last chunk.
  uint32_t DataSize() const { return static_cast<uint32_t>(block_.size() - sizeof(DifHeader)); }
  uint8_t* Address(DifOffset offset) { return block_.data() + sizeof(DifHeader) + offset; }
  const uint8_t* Address(DifOffset offset) const { return block_.data() + sizeof(DifHeader) + offset; }

 private:
  explicit DifImage(std::vector<uint8_t> block) : block_(std::move(block)) {}
  void SetHeader(const DifHeader& header);

  std::vector<uint8_t> block_;
};

void ScrambleBlock(std::span<uint8_t> bytes);
void UnscrambleBlock(std::span<uint8_t> bytes);

}  // namespace undo
