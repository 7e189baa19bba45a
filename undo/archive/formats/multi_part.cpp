// Catalog sets, spanned sets and bare directories.
#include "undo/archive/formats/multi_part.h"

#include <algorithm>

namespace archive {
namespace {

#pragma pack(push, 1)
struct CatalogHeader {
  uint32_t signature;
  uint16_t version;
  uint16_t entryCount;
  uint16_t unused;
  uint16_t headerSize;
  uint16_t commentLength;
};
#pragma pack(pop)
static_assert(sizeof(CatalogHeader) == 14);

constexpr uint16_t kLastCatalogVersion = 3;
constexpr uint16_t kCatalogHeaderSizeWithoutComment = 12;

// Reads on from a place in a set, and asks for the next disk whenever the current one ends.
class DiskCursor {
 public:
  DiskCursor(ForeignArchive& archive, uint32_t disk, uint64_t offset)
      : archive_(archive), disk_(disk), offset_(offset) {}

  std::string Take(size_t count) {
    std::string bytes;
    while (bytes.size() < count) {
      const uint64_t size = archive_.Source().Size();
      if (offset_ >= size) {
        archive_.ArchiveAskForDisk(++disk_);
        offset_ = 0;
        continue;
      }
      const auto piece = static_cast<size_t>(std::min<uint64_t>(count - bytes.size(), size - offset_));
      bytes += archive_.Source().ReadBytes(offset_, piece);
      offset_ += piece;
    }
    return bytes;
  }

  uint64_t Offset() const { return offset_; }

 private:
  ForeignArchive& archive_;
  uint32_t disk_;
  uint64_t offset_;
};

// Takes the name, extra field and comment that belong to a header.
template <class Take>
CentralRecord CompleteRecord(const CentralHeader& header, Take take) {
  return {header, take(header.fields.nameLength), take(header.fields.extraLength), take(header.commentLength)};
}

}  // namespace

void ListCatalog(ForeignArchive& archive, DirectoryWriter& directory) {
  RandomSource& source = archive.Source();
  const auto catalog = source.Read<CatalogHeader>(0, kAccessDenied);
  if (catalog.version == 0 || catalog.version > kLastCatalogVersion) throw Error{kUnknownKind};
  const bool hasComment = catalog.headerSize > kCatalogHeaderSizeWithoutComment;
  const std::string comment = source.ReadBytes(sizeof catalog, hasComment ? catalog.commentLength : 0, kAccessDenied);

  uint64_t textOffset = catalog.headerSize + sizeof(CentralHeader) * catalog.entryCount;
  const auto takeText = [&](size_t count) {
    textOffset += count;
    return source.ReadBytes(textOffset - count, count);
  };
  EndRecord end{.directoryDisk = 1};
  for (size_t index = 0; index < catalog.entryCount; ++index) {
    const auto header = source.Read<CentralHeader>(catalog.headerSize + sizeof(CentralHeader) * index);
    directory.Add(CompleteRecord(header, takeText));
    if (header.diskNumberStart > end.thisDisk) end.thisDisk = static_cast<uint16_t>(header.diskNumberStart + 1);
  }
  directory.Finish(comment, end);
  archive.SetCurrentDisk(1);
}

void CopySpannedDirectory(ForeignArchive& archive, ByteSink& workFile) {
  std::optional<EndRecord> end;
  while (!(end = FinalEndRecord(archive.Source()))) archive.ArchiveAskForDisk(kLastDisk);
  archive.SetCurrentDisk(end->thisDisk + 1u);
  const uint32_t directoryDisk = end->directoryDisk + 1u;
  if (end->directoryDisk != end->thisDisk) archive.ArchiveAskForDisk(directoryDisk);

  DiskCursor cursor(archive, directoryDisk, end->directoryOffset);
  for (uint32_t left = end->directorySize; left > 0;) {
    const uint32_t piece = std::min(left, kCodecBlockSize);
    ArchiveWriteBlock(workFile, cursor.Take(piece));
    left -= piece;
  }
  end->directoryOffset = 0;
  end->commentLength = 0;
  ArchiveWriteBlock(workFile, BytesOf(*end));
}

void ListBareDirectory(ForeignArchive& archive, DirectoryWriter& directory) {
  DiskCursor cursor(archive, 1, 0);
  while (archive.Source().TryRead<uint32_t>(cursor.Offset()) == kCentralSignature) {
    const auto header = archive.Source().Read<CentralHeader>(cursor.Offset());
    cursor.Take(sizeof header);
    directory.Add(CompleteRecord(header, [&](size_t count) { return cursor.Take(count); }));
  }
  directory.Finish();
}

}  // namespace archive
