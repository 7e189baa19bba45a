// The headers of tar, gzip and compress files.
#include "undo/archive/formats/unix_formats.h"

#include <algorithm>

#include "support/text.h"

namespace archive {
namespace {

#pragma pack(push, 1)
struct TarHeader {
  char name[100];
  char mode[8];
  char owners[16];
  char size[12];
  char modified[12];
  char checksum[8];
  char type;
  char linkName[100];
  char magic[8];
  char ownerNamesAndDevice[80];
  char prefix[155];
  char padding[12];
};

struct GzipHeader {
  uint8_t magicAndMethod[3];
  uint8_t flags;
  uint32_t modified;
  uint8_t levelAndSystem[2];
};

struct GzipTrailer {
  uint32_t crc;
  uint32_t size;
};
#pragma pack(pop)
static_assert(sizeof(TarHeader) == 512 && offsetof(TarHeader, prefix) == 345 && sizeof(GzipHeader) == 10);

constexpr char kTarFolder = '5';
constexpr std::string_view kTarLinksAndDevices = "12346";
constexpr uint64_t kOwnerMayWrite = 0200;

constexpr uint8_t kGzipText = 0x01;
constexpr uint8_t kGzipContinued = 0x02;
constexpr uint8_t kGzipExtra = 0x04;
constexpr uint8_t kGzipName = 0x08;
constexpr uint8_t kGzipComment = 0x10;
constexpr uint8_t kGzipEncrypted = 0x20;

// Sizes and offsets that a central record cannot hold would otherwise come out as a short or a wrong file.
uint32_t Narrow(uint64_t value) {
  if (value > UINT32_MAX) throw Error{kDamaged};
  return static_cast<uint32_t>(value);
}

template <size_t kSize>
uint64_t Octal(const char (&field)[kSize]) {
  std::string_view digits(field, kSize);
  while (digits.starts_with(' ')) digits.remove_prefix(1);
  uint64_t value = 0;
  for (const char digit : digits.substr(0, digits.find_first_not_of("01234567"))) value = value * 8 + (digit - '0');
  return value;
}

CentralRecord TarRecord(const TarHeader& tar, uint64_t dataOffset, const ForeignArchive& archive) {
  CentralRecord record;
  if (tar.prefix[0]) record.name.append(mw::FieldText(tar.prefix)).append("/");
  record.name += mw::FieldText(tar.name);
  record.SetTime(archive.LocalTime(static_cast<int64_t>(Octal(tar.modified))));
  const uint32_t size = Narrow(Octal(tar.size));
  record.SetSizes(size, size);

  CentralHeader& header = record.header;
  header.fields.crc = static_cast<uint32_t>(Octal(tar.checksum));
  if (kTarLinksAndDevices.find(tar.type) != std::string_view::npos) header.fields.method = kMethodNotAFile;
  header.externalAttributes = kAttributeArchive;
  if (tar.type == kTarFolder || record.name.ends_with('/')) header.externalAttributes |= kAttributeFolder;
  if (!(Octal(tar.mode) & kOwnerMayWrite)) header.externalAttributes |= kAttributeReadOnly;
  header.localHeaderOffset = Narrow(dataOffset);
  return record;
}

uint64_t SkipText(RandomSource& source, uint64_t offset) {
  constexpr size_t kStep = 4096;
  for (;; offset += kStep) {
    const std::string bytes = source.ReadUpTo(offset, kStep);
    if (const size_t end = bytes.find('\0'); end != std::string::npos) return offset + end + 1;
    if (bytes.size() < kStep) throw Error{kReadFailed};
  }
}

std::string BaseName(const std::string& fileName) { return fileName.substr(0, fileName.rfind('.')); }

std::string CompressEntryName(std::string fileName) {
  if (mw::EndsWithNoCase(fileName, ".TAZ")) return BaseName(fileName) + ".tar";
  if (!mw::EndsWithNoCase(fileName, "Z") || fileName.find('.') == std::string::npos) return BaseName(fileName);
  fileName.pop_back();
  if (fileName.ends_with('.')) fileName.pop_back();
  return fileName;
}

// The one entry of a gzip or compress file.
CentralRecord SingleRecord(std::string name, uint64_t dataOffset) {
  CentralRecord record;
  record.name = std::move(name);
  record.header.fields.versionNeeded = kVersionDeflate;
  record.header.fields.method = kMethodDeflated;
  record.header.externalAttributes = kAttributeArchive;
  record.header.localHeaderOffset = Narrow(dataOffset);
  return record;
}

}  // namespace

void ListTar(ForeignArchive& archive, DirectoryWriter& directory) {
  constexpr uint64_t kBlock = sizeof(TarHeader);
  for (uint64_t offset = 0;;) {
    const auto tar = archive.Source().Read<TarHeader>(offset, kAccessDenied);
    if (!tar.name[0] && !tar.linkName[0] && !tar.magic[0]) break;
    const CentralRecord record = TarRecord(tar, offset + kBlock, archive);
    directory.Add(record);
    offset += kBlock + (record.header.fields.compressedSize + kBlock - 1) / kBlock * kBlock;
  }
  directory.Finish();
}

void ListGzip(ForeignArchive& archive, DirectoryWriter& directory) {
  RandomSource& source = archive.Source();
  const auto gzip = source.Read<GzipHeader>(0, kAccessDenied);
  if (gzip.flags & (kGzipContinued | kGzipEncrypted)) throw Error{kNotForThisKind};

  uint64_t offset = sizeof gzip;
  if (gzip.flags & kGzipExtra) offset += sizeof(uint16_t) + source.Read<uint16_t>(offset);
  std::string name = BaseName(archive.FileName()) + (mw::EndsWithNoCase(archive.FileName(), ".TGZ") ? ".tar" : "");
  if (gzip.flags & kGzipName) {
    name = UpToZero(source.ReadUpTo(offset, kMaxNameLength));
    if (name.size() >= kMaxNameLength) throw Error{kTextTooLong};
    offset += name.size() + 1;
  }
  if (gzip.flags & kGzipComment) offset = SkipText(source, offset);

  if (source.Size() < offset + sizeof(GzipTrailer)) throw Error{kReadFailed};
  const uint64_t trailerOffset = source.Size() - sizeof(GzipTrailer);
  const auto trailer = source.Read<GzipTrailer>(trailerOffset);
  CentralRecord record = SingleRecord(name, offset);
  record.SetTime(archive.LocalTime(gzip.modified));
  record.SetSizes(Narrow(trailerOffset - offset), trailer.size);
  record.header.fields.crc = trailer.crc;
  record.header.internalAttributes = gzip.flags & kGzipText;
  directory.Add(record);
  directory.Finish();
}

void ListCompress(ForeignArchive& archive, DirectoryWriter& directory) {
  // The data starts with the header, which the decoder reads itself. The format has no size: this one is a guess.
  CentralRecord record = SingleRecord(CompressEntryName(archive.FileName()), 0);
  const uint32_t size = Narrow(archive.Source().Size());
  record.SetSizes(size, static_cast<uint32_t>(std::min<uint64_t>(uint64_t{size} * 2, UINT32_MAX)));
  directory.Add(record);
  directory.Finish();
}

}  // namespace archive
