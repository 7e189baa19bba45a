// The central directory of a ZIP archive.
#include "undo/archive/formats/zip_directory.h"

#include <algorithm>
#include <cstring>

#include "undo/archive/formats/extra_field.h"

namespace archive {
namespace {

constexpr size_t kMaxCommentLength = 0xFFFF;
constexpr uint32_t kShortEndSignature = 0x33484754;
constexpr uint16_t kMaxShortEndVersion = 50;

// Some archivers put this record before the end record although no number in the archive needs 64 bits.
constexpr uint32_t kZip64EndSignature = 0x06064B50;

#pragma pack(push, 1)
struct ShortEndRecord {
  uint32_t signature = kShortEndSignature;
  uint16_t version = 0;
  uint16_t unused1 = 0;
  uint32_t size = 0;
  uint8_t unused2[6] = {};
};
#pragma pack(pop)
static_assert(sizeof(ShortEndRecord) == 18);

// The offset of the record that ends the file or, when a comment follows it, of the first one that `accept` takes.
template <class Record, class Accept>
uint64_t FindEndRecord(RandomSource& source, Accept accept) {
  const uint32_t signature = Record{}.signature;
  const uint64_t size = source.Size();
  if (size < sizeof(Record)) throw Error{kDamaged};
  if (source.Read<uint32_t>(size - sizeof(Record), kAccessDenied) == signature) return size - sizeof(Record);

  const auto tailSize = static_cast<size_t>(std::min<uint64_t>(size, sizeof(Record) + kMaxCommentLength));
  const uint64_t tailStart = size - tailSize;
  const std::string tail = source.ReadBytes(tailStart, tailSize, kAccessDenied);
  for (size_t at = 0; at + sizeof(Record) <= tailSize; ++at) {
    Record candidate;
    std::memcpy(&candidate, &tail[at], sizeof candidate);
    if (candidate.signature == signature && accept(candidate, tailStart + at)) return tailStart + at;
  }
  throw Error{kDamaged};
}

DirectoryLocation LocateByShortEndRecord(RandomSource& source) {
  const uint64_t offset = FindEndRecord<ShortEndRecord>(source, [](const ShortEndRecord&, uint64_t) { return true; });
  const auto end = source.Read<ShortEndRecord>(offset, kAccessDenied);
  if (end.version > kMaxShortEndVersion) throw Error{kDamagedShortEndRecord};
  if (end.size < sizeof end) throw Error{kDamaged};
  return {.start = 0, .endRecordOffset = offset};
}

EntryFields FieldsWithLengths(const CentralRecord& record) {
  EntryFields fields = record.header.fields;
  fields.nameLength = static_cast<uint16_t>(record.name.size());
  fields.extraLength = static_cast<uint16_t>(record.extra.size());
  return fields;
}

// The descriptor's signature is optional. When the CRC itself looks like it, the word behind decides.
uint64_t DescriptorSize(RandomSource& source, uint64_t offset, uint32_t crc, bool wideSizes) {
  const bool hasSignature =
      source.Read<uint32_t>(offset) == kDescriptorSignature &&
      (crc != kDescriptorSignature || source.Read<uint32_t>(offset + sizeof crc) == kDescriptorSignature);
  const size_t sizeWidth = wideSizes ? sizeof(uint64_t) : sizeof(uint32_t);
  return (hasSignature ? sizeof kDescriptorSignature : 0) + sizeof crc + 2 * sizeWidth;
}

}  // namespace

std::optional<EndRecord> FinalEndRecord(RandomSource& source) {
  const uint64_t size = source.Size();
  if (size < sizeof(EndRecord)) return std::nullopt;
  const auto end = source.TryRead<EndRecord>(size - sizeof(EndRecord));
  return end && end->signature == kEndSignature ? end : std::nullopt;
}

DirectoryLocation ArchiveLocateDirectory(RandomSource& source, bool shortEndRecord) {
  if (shortEndRecord) return LocateByShortEndRecord(source);
  const uint64_t size = source.Size();
  const uint64_t offset = FindEndRecord<EndRecord>(source, [&](const EndRecord& end, uint64_t at) {
    if (end.directorySize == 0 && end.directoryOffset == at) return true;  // No entries, only a comment.
    return end.directorySize < size && source.TryRead<uint32_t>(end.directoryOffset) == kCentralSignature;
  });
  const auto end = source.Read<EndRecord>(offset, kAccessDenied);
  return {end.directoryOffset, offset, end.entriesInAll};
}

std::string ArchiveReadComment(RandomSource& source, const DirectoryLocation& location) {
  const auto end = source.Read<EndRecord>(location.endRecordOffset);
  return source.ReadBytes(location.endRecordOffset + sizeof end, end.commentLength);
}

std::optional<CentralRecord> ArchiveReadEntry(RandomSource& source, uint64_t& position) {
  CentralRecord record;
  const size_t count = source.ReadAt(position, &record.header, sizeof record.header);
  const CentralHeader& header = record.header;
  if (count < sizeof header.signature) throw Error{kReadFailed};
  if (header.signature == kEndSignature || header.signature == kZip64EndSignature) return std::nullopt;
  if (header.signature != kCentralSignature) throw Error{kDamaged};
  if (count < sizeof header) throw Error{kReadFailed};

  const std::string rest = source.ReadBytes(position + sizeof header, VariableSize(header));
  record.name = rest.substr(0, header.fields.nameLength);
  record.extra = rest.substr(header.fields.nameLength, header.fields.extraLength);
  record.comment = rest.substr(rest.size() - header.commentLength);
  position += sizeof header + rest.size();
  return record;
}

uint64_t LocalEntrySize(RandomSource& source, const CentralRecord& record) {
  const uint64_t start = record.header.localHeaderOffset;
  const auto local = source.Read<LocalHeader>(start);
  if (local.signature != kLocalSignature) throw Error{kDamaged};
  const uint64_t extraStart = start + sizeof local + local.fields.nameLength;
  uint64_t end = extraStart + local.fields.extraLength + record.header.fields.compressedSize;
  if (local.fields.flags & kFlagDescriptor) {
    const bool wideSizes = HasZip64Block(source.ReadBytes(extraStart, local.fields.extraLength));
    end += DescriptorSize(source, end, record.header.fields.crc, wideSizes);
  }
  return end - start;
}

std::string LocalHeaderBytes(const CentralRecord& record) {
  return BytesOf(LocalHeader{.fields = FieldsWithLengths(record)}) + record.name + record.extra;
}

void DirectoryWriter::Add(const CentralRecord& record) {
  CentralHeader header = record.header;
  header.signature = kCentralSignature;
  header.fields = FieldsWithLengths(record);
  header.commentLength = static_cast<uint16_t>(record.comment.size());
  const std::string bytes = BytesOf(header) + record.name + record.extra + record.comment;
  ArchiveWriteBlock(target_, bytes);
  size_ += static_cast<uint32_t>(bytes.size());
  ++count_;
}

std::string DirectoryWriter::EndRecordBytes(const std::string& comment, EndRecord end) const {
  end.entriesInAll = static_cast<uint16_t>(std::min(count_, kMaxEntries));
  end.entriesOnDisk = end.entriesInAll;
  end.directorySize = size_;
  end.commentLength = static_cast<uint16_t>(comment.size());
  return BytesOf(end) + comment;
}

void DirectoryWriter::Finish(const std::string& comment, const EndRecord& end) {
  ArchiveWriteBlock(target_, EndRecordBytes(comment, end));
}

}  // namespace archive
