// The headers of LHA, ARJ, ZOO, ARC and cabinet archives.
#include "undo/archive/formats/listed_formats.h"

#include <algorithm>

#include "support/text.h"

namespace archive {
namespace {

#pragma pack(push, 1)
struct LhaHeader {
  uint8_t sizeAndChecksum[2];
  char methodText[5];
  uint32_t compressedSize;
  uint32_t uncompressedSize;
  uint16_t time;
  uint16_t date;
  uint8_t attributes;
  uint8_t level;
  uint8_t nameLength;
};

struct LhaHeaderTail {
  uint16_t crc;
  uint8_t system;
};

struct ArjHeader {
  uint16_t signature;
  uint16_t basicSize;
  uint8_t firstSize;
  uint8_t versionsAndHost[3];
  uint8_t flags;
  uint8_t method;
  uint8_t fileType;
  uint8_t reserved;
  uint16_t time;
  uint16_t date;
  uint32_t compressedSize;
  uint32_t uncompressedSize;
  uint32_t crc;
  uint8_t namePositionAndHostData[6];
};

struct ZooEntry {
  uint32_t tag;
  uint8_t type;
  uint8_t method;
  uint32_t next;
  uint32_t dataOffset;
  uint16_t date;
  uint16_t time;
  uint16_t crc;
  uint32_t uncompressedSize;
  uint32_t compressedSize;
  uint8_t versions[2];
  uint8_t deleted;
  uint8_t structure;
  uint32_t commentOffset;
  uint16_t commentSize;
  char name[13];
};

struct ArcHeader {
  uint8_t marker;
  uint8_t method;
  char name[13];
  uint32_t compressedSize;
  uint16_t date;
  uint16_t time;
  uint16_t crc;
  uint32_t uncompressedSize;
};

struct CabinetHeader {
  uint8_t signatureAndSize[16];
  uint32_t firstFileOffset;
  uint8_t versionAndFolderCount[8];
  uint16_t fileCount;
};

struct CabinetFile {
  uint32_t size;
  uint32_t folderOffset;
  uint16_t folderIndex;
  uint16_t date;
  uint16_t time;
  uint16_t attributes;
};
#pragma pack(pop)
static_assert(sizeof(LhaHeader) == 22 && sizeof(ArjHeader) == 34 && sizeof(ZooEntry) == 51);
static_assert(sizeof(ArcHeader) == 29 && sizeof(CabinetHeader) == 30 && sizeof(CabinetFile) == 16);

constexpr char kLhaName = 1;
constexpr char kLhaFolder = 2;
constexpr char kLhaAttributes = 0x40;
constexpr size_t kLhaMaxPathLength = 254;

constexpr uint16_t kArjSignature = 0xEA60;
constexpr uint8_t kArjGarbled = 0x01;
constexpr uint8_t kArjHasFilePosition = 0x08;
enum ArjFileType : uint8_t { kArjBinary, kArjText, kArjMainHeader, kArjFolder, kArjLabel };

constexpr uint64_t kZooFirstEntryField = 24;
constexpr uint32_t kZooTag = 0xFDC4A7DC;
constexpr char kArcMarker = 26;
constexpr uint16_t kCabinetContinuedFromPrevious = 0xFFFD;

// The four formats name these fields alike, though each has them in another order.
template <class Header>
CentralRecord RecordFrom(const Header& header, uint16_t method, uint32_t crc) {
  CentralRecord record;
  record.SetTime({header.date, header.time});
  record.SetSizes(header.compressedSize, header.uncompressedSize);
  record.header.fields.method = method;
  record.header.fields.crc = crc;
  return record;
}

std::string JoinLhaPath(std::string folder, std::string name) {
  std::ranges::replace(folder, '\xFF', '/');
  std::ranges::replace(name, '\xFF', '/');
  if (folder.starts_with('/')) folder.erase(0, 1);
  if (folder.empty()) return name;
  if (!folder.ends_with('/') && !name.starts_with('/')) folder += '/';
  if (folder.size() + name.size() > kLhaMaxPathLength) throw Error{kDamaged};
  return folder + name;
}

// Reads the extended headers into the record and returns the offset of the packed data.
uint64_t ReadLhaExtensions(RandomSource& source, uint64_t offset, CentralRecord& record) {
  constexpr size_t kOverhead = sizeof(uint16_t) + 1;  // The size and the type.
  std::string folder;
  while (const uint16_t size = source.Read<uint16_t>(offset)) {
    if (size < kOverhead || size > record.header.fields.compressedSize) throw Error{kDamaged};
    record.header.fields.compressedSize -= size;
    const char type = source.Read<char>(offset + sizeof size);
    const size_t dataSize = size - kOverhead;
    if (type == kLhaName || type == kLhaFolder) {
      if (dataSize == 0 || dataSize >= kMaxNameLength) throw Error{kDamaged};
      (type == kLhaName ? record.name : folder) = source.ReadBytes(offset + kOverhead, dataSize);
    } else if (type == kLhaAttributes && dataSize > 0) {
      record.header.externalAttributes = source.Read<uint8_t>(offset + kOverhead);
    }
    offset += size;
  }
  record.name = JoinLhaPath(folder, record.name);
  return offset + sizeof(uint16_t);
}

// Reads the name and the comment, each with its terminator, which end the basic header at `basicEnd`.
CentralRecord ArjRecord(RandomSource& source, const ArjHeader& arj, uint64_t basicEnd) {
  const size_t fixedSize = arj.firstSize + (arj.flags & kArjHasFilePosition ? sizeof(uint32_t) : 0);
  if (arj.basicSize < fixedSize) throw Error{kDamaged};
  const size_t textSize = arj.basicSize - fixedSize;
  if (textSize > kMaxNameLength) throw Error{kTextTooLong};
  const std::string text = source.ReadBytes(basicEnd - textSize, textSize);

  CentralRecord record = RecordFrom(arj, arj.method, arj.crc);
  record.name = UpToZero(text);
  record.comment = UpToZero(text.substr(std::min(record.name.size() + 1, text.size())));
  record.header.fields.flags = arj.flags & kArjGarbled;
  record.header.internalAttributes = arj.fileType & kInternalText;
  record.header.externalAttributes = kAttributeArchive;
  if (arj.fileType == kArjFolder) record.header.externalAttributes = kAttributeFolder;
  if (arj.fileType == kArjLabel) record.header.externalAttributes = kAttributeLabel;
  return record;
}

}  // namespace

void ListLha(RandomSource& source, DirectoryWriter& directory) {
  uint64_t offset = 0;
  while (const auto lha = source.TryRead<LhaHeader>(offset)) {
    const std::string_view method(lha->methodText, sizeof lha->methodText);
    if (!method.starts_with("-lh") || !method.ends_with('-')) throw Error{kDamaged};
    const uint64_t tailOffset = offset + sizeof(LhaHeader) + lha->nameLength;
    const auto tail = source.Read<LhaHeaderTail>(tailOffset);

    CentralRecord record = RecordFrom(*lha, static_cast<uint16_t>(method[3] - '0'), tail.crc);
    record.name = source.ReadBytes(offset + sizeof(LhaHeader), lha->nameLength);
    record.header.externalAttributes = lha->attributes;
    offset = ReadLhaExtensions(source, tailOffset + sizeof tail, record);
    directory.Add(record);
    offset += record.header.fields.compressedSize;
  }
  directory.Finish();
}

void ListArj(RandomSource& source, DirectoryWriter& directory) {
  constexpr size_t kCrcSize = sizeof(uint32_t);
  std::string archiveComment;
  for (uint64_t offset = 0;;) {
    if (source.Read<uint16_t>(offset) != kArjSignature) throw Error{kDamaged};
    if (source.Read<uint16_t>(offset + offsetof(ArjHeader, basicSize)) == 0) break;
    const auto arj = source.Read<ArjHeader>(offset);
    offset += offsetof(ArjHeader, firstSize) + arj.basicSize;
    const CentralRecord record = ArjRecord(source, arj, offset);

    const auto extensionSize = source.Read<uint16_t>(offset + kCrcSize);
    offset += kCrcSize + sizeof extensionSize + (extensionSize != 0 ? extensionSize + kCrcSize : 0);
    if (arj.fileType == kArjBinary || arj.fileType == kArjText) offset += arj.compressedSize;
    if (arj.fileType == kArjMainHeader) {
      archiveComment = record.comment;
    } else {
      directory.Add(record);
    }
  }
  directory.Finish(archiveComment);
}

void ListZoo(RandomSource& source, DirectoryWriter& directory) {
  uint64_t offset = source.Read<uint32_t>(kZooFirstEntryField, kDamaged);
  // The entries are a linked list: one that is longer than the file has room for runs in a circle.
  for (uint64_t room = source.Size() / sizeof(ZooEntry); room > 0; --room) {
    const auto zoo = source.Read<ZooEntry>(offset, kDamaged);
    if (zoo.tag != kZooTag) break;
    if (zoo.next == 0) return directory.Finish();
    if (zoo.commentSize >= kMaxNameLength) throw Error{kTextTooLong};

    CentralRecord record = RecordFrom(zoo, zoo.method, zoo.crc);
    record.name = mw::FieldText(zoo.name);
    if (zoo.commentSize != 0) record.comment = source.ReadBytes(zoo.commentOffset, zoo.commentSize - 1u);
    if (!zoo.deleted) directory.Add(record);
    offset = zoo.next;
  }
  throw Error{kDamaged};
}

void ListArc(RandomSource& source, DirectoryWriter& directory) {
  uint64_t offset = 0;
  while (const auto arc = source.TryRead<ArcHeader>(offset)) {
    if (arc->method == 0 || arc->name[0] == kArcMarker || arc->name[0] == 0) break;
    CentralRecord record = RecordFrom(*arc, arc->method, arc->crc);
    record.name = mw::FieldText(arc->name);
    directory.Add(record);
    offset += uint64_t{sizeof(ArcHeader)} + arc->compressedSize;
  }
  directory.Finish();
}

void ListCabinet(RandomSource& source, DirectoryWriter& directory) {
  const auto cabinet = source.Read<CabinetHeader>(0);
  uint64_t offset = cabinet.firstFileOffset;
  for (size_t index = 0; index < cabinet.fileCount; ++index) {
    const auto file = source.Read<CabinetFile>(offset);
    const std::string text = source.ReadUpTo(offset + sizeof file, kMaxNameLength);
    CentralRecord record;
    record.name = UpToZero(text);
    if (record.name.size() == text.size()) throw Error{text.size() == kMaxNameLength ? kTextTooLong : kReadFailed};
    record.SetTime({file.date, file.time});
    record.SetSizes(file.size, file.size);
    record.header.externalAttributes = static_cast<uint8_t>(file.attributes);
    if (file.folderIndex != kCabinetContinuedFromPrevious) directory.Add(record);
    offset += sizeof file + record.name.size() + 1;
  }
  directory.Finish();
}

}  // namespace archive
