// The three kinds of data chunk.
#include "undo/engine/store/data_chunks.h"

#include <algorithm>
#include <new>
#include <utility>

#include "support/text.h"
#include "undo/engine/store/dif_walk.h"

namespace undo {
namespace {

uint32_t ChunkSizeOf(Shape shape, Version version) {
  switch (shape) {
    case Shape::File:
      return version == Version::Old ? kOldFileChunkSize : kNewFileChunkSize;
    case Shape::Value:
      return sizeof(ValueChunk);
    default:
      return version == Version::Current ? kCurrentEntryChunkSize : sizeof(EntryChunk);
  }
}

void WriteValue(DifImage& image, DifOffset chunk, const DifValueData& value) {
  ValueChunk stored{value.checksum, value.type, value.size, 0};
  if (value.data != nullptr && value.type == kInlineValueType) {
    std::memcpy(&stored.data, value.data, std::min<size_t>(value.size, sizeof stored.data));
  } else if (value.data != nullptr) {
    stored.data = image.AddBytes({value.data, value.size});
  }
  image.Store(chunk, stored);
}

void WriteEntry(DifImage& image, DifOffset chunk, const DifEntryData& entry) {
  image.Store(chunk, EntryChunk{entry.checksum, image.AddString(mw::FieldText(entry.text))});
}

DifValueData CopyOfValue(DifValueData value) {
  if (value.data != nullptr) {
    auto* copy = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, std::max<size_t>(value.size, 1)));
    if (copy == nullptr) {
      throw std::bad_alloc();
    }
    std::memcpy(copy, value.data, value.size);
    value.data = copy;
  }
  return value;
}

}  // namespace

DifOffset WriteData(DifImage& image, DifOffset chunk, Shape shape, Version version, const DifData& data) {
  if (shape == Shape::Container) {
    return 0;
  }
  const uint32_t size = ChunkSizeOf(shape, version);
  if (chunk == 0) {
    chunk = image.DifAllocChunk(size);
  }
  if (shape == Shape::File) {
    DifFileData file = data.file;
    std::swap(file.attributes, file.backupNumber);
    std::memcpy(image.Address(chunk), &file, size);
  } else if (shape == Shape::Value) {
    WriteValue(image, chunk, data.value);
  } else {
    WriteEntry(image, chunk, data.entry);
  }
  return chunk;
}

void ReadData(const DifImage& image, DifOffset chunk, Shape shape, Version version, DifData& data) {
  if (chunk == 0) {
    return;
  }
  if (shape == Shape::File) {
    data.file = {};
    std::memcpy(&data.file, image.Address(chunk), ChunkSizeOf(shape, version));
    std::swap(data.file.attributes, data.file.backupNumber);
  } else if (shape == Shape::Value) {
    data.value = CopyOfValue(PeekValue(image, chunk));
  } else {
    data.entry.checksum = image.Load<EntryChunk>(chunk).checksum;
    mw::CopyText(data.entry.text, EntryText(image, chunk));
  }
}

DifValueData PeekValue(const DifImage& image, DifOffset chunk) {
  if (chunk == 0) {
    return {};
  }
  const auto stored = image.Load<ValueChunk>(chunk);
  const auto bytes = ValueBytes(image, chunk);
  if (!bytes) {
    return {stored.checksum, stored.type, stored.size, nullptr};
  }
  return {stored.checksum, stored.type, bytes->size(), const_cast<BYTE*>(bytes->data())};
}

bool HaveSameTypeAndBytes(const DifValueData& first, const DifValueData& second) {
  if (first.type != second.type || first.size != second.size) {
    return false;
  }
  return first.size == 0 ||
         (first.data != nullptr && second.data != nullptr && std::memcmp(first.data, second.data, first.size) == 0);
}

}  // namespace undo
