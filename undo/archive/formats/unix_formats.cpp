// The headers of tar, gzip and compress files.
#include "undo/archive/formats/unix_formats.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "support/text.h"
#include "undo/archive/formats/utf8.h"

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

constexpr uint64_t kOwnerMayWrite = 0200;
constexpr std::string_view kPosixMagic{"ustar\0", 6};  // GNU's own headers have other fields where this has a prefix.

// What a header stands for, by its type flag.
enum class TarRole {
  File,
  Folder,
  NotAFile,  // A link or a device, or data that is not the file: a sparse map, or a part continued from another volume.
  LongName,  // GNU: the data is the name of the next entry.
  LongLink,  // GNU: the data is the link target of the next entry.
  Extended,  // pax: fields of the next entry.
  GlobalExtended,  // pax: fields of every entry that follows, until another global header changes them.
  Nothing,         // A volume label.
};

constexpr std::pair<char, TarRole> kTarRoles[] = {
    {'1', TarRole::NotAFile}, {'2', TarRole::NotAFile},       {'3', TarRole::NotAFile}, {'4', TarRole::NotAFile},
    {'6', TarRole::NotAFile}, {'S', TarRole::NotAFile},       {'M', TarRole::NotAFile}, {'5', TarRole::Folder},
    {'D', TarRole::Folder},   {'L', TarRole::LongName},       {'K', TarRole::LongLink}, {'x', TarRole::Extended},
    {'X', TarRole::Extended}, {'g', TarRole::GlobalExtended}, {'V', TarRole::Nothing},
};

// Any other type is an ordinary file, as POSIX has it.
TarRole RoleOf(char type) {
  const auto* found = std::ranges::find(kTarRoles, type, &std::pair<char, TarRole>::first);
  return found == std::end(kTarRoles) ? TarRole::File : found->second;
}

// Whether the header has an entry of the directory: the others only say something of the next entry, or nothing.
bool IsEntry(TarRole role) {
  using enum TarRole;
  return role == File || role == Folder || role == NotAFile;
}

// An old GNU sparse header says at this offset whether a block of more of its map follows; so does each such block.
constexpr size_t kGnuSparseGoesOn = 482;
constexpr size_t kGnuSparseBlockGoesOn = 504;

// A pax record or GNU name that is longer can hold no value that the engine takes. The start of a record is read to
// tell its key.
constexpr uint64_t kLongestPaxRecord = 4096;
constexpr uint64_t kLongestPaxKey = 256;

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

// Octal digits, or GNU's base-256 form for what they cannot hold. A negative number, a time before 1970, gives 0.
template <size_t kSize>
uint64_t Number(const char (&field)[kSize]) {
  constexpr unsigned char kBase256 = 0x80;
  constexpr unsigned char kNegative = 0x40;
  const auto first = static_cast<unsigned char>(field[0]);
  if (first & kBase256) {
    if (first & kNegative) return 0;
    uint64_t value = first & ~(kBase256 | kNegative);
    for (size_t at = 1; at < kSize; ++at) {
      if (value >> 56) throw Error{kDamaged};
      value = value << 8 | static_cast<unsigned char>(field[at]);
    }
    return value;
  }
  std::string_view digits(field, kSize);
  while (digits.starts_with(' ')) digits.remove_prefix(1);
  uint64_t value = 0;
  for (const char digit : digits.substr(0, digits.find_first_not_of("01234567"))) value = value * 8 + (digit - '0');
  return value;
}

// A decimal number of a pax header.
uint64_t PaxNumber(std::string_view digits) {
  constexpr uint64_t kMost = UINT64_MAX / 10 - 9;
  uint64_t value = 0;
  if (digits.empty()) throw Error{kDamaged};
  for (const char digit : digits) {
    if (digit < '0' || digit > '9' || value > kMost) throw Error{kDamaged};
    value = value * 10 + (digit - '0');
  }
  return value;
}

// The pax fields that hold for an entry: those of its own header over the global ones.
class PaxFields {
 public:
  // Reads the records ("<length> <key>=<value>\n") of a header. An empty value hides the field of a global header.
  void Read(RandomSource& source, uint64_t offset, uint64_t size) {
    if (size > UINT64_MAX - offset) throw Error{kDamaged};
    for (const uint64_t end = offset + size; offset < end;) {
      const uint64_t length = RecordLength(source, offset, end);
      if (length == 0) break;  // Padding.
      const bool isLong = length > kLongestPaxRecord;
      const std::string record =
          source.ReadBytes(offset, static_cast<size_t>(isLong ? std::min(length, kLongestPaxKey) : length));
      const size_t blank = record.find(' ');
      const size_t equals = record.find('=', blank);
      if (!isLong && (equals == std::string::npos || !record.ends_with('\n'))) throw Error{kDamaged};
      const std::string key = record.substr(blank + 1, equals - blank - 1);
      if (isLong && equals != std::string::npos && IsTaken(key)) throw Error{key == "size" ? kDamaged : kTextTooLong};
      if (!isLong && IsTaken(key)) values_[key] = record.substr(equals + 1, record.size() - equals - 2);
      offset += length;
    }
  }

  // What the entry's own headers say, a GNU long name or link too, holds over the global fields.
  void Under(const PaxFields& global, bool ownName, bool ownLink) {
    for (const auto& [key, value] : global.values_) {
      const bool isName = key == "path" || key == "GNU.sparse.name";
      if (!(ownName && isName) && !(ownLink && key == "linkpath")) values_.emplace(key, value);
    }
  }

  std::optional<std::string> Get(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() || found->second.empty() ? std::nullopt : std::optional(found->second);
  }

  bool IsSparse() const {
    return std::ranges::any_of(values_, [](const auto& field) { return field.first.starts_with("GNU.sparse."); });
  }

 private:
  static bool IsTaken(const std::string& key) {
    return key == "path" || key == "linkpath" || key == "size" || key == "hdrcharset" || key.starts_with("GNU.sparse.");
  }

  // The length that a record begins with, or 0 where the records end in zero bytes.
  static uint64_t RecordLength(RandomSource& source, uint64_t offset, uint64_t end) {
    constexpr size_t kMostDigits = 10;
    const std::string start = source.ReadBytes(offset, static_cast<size_t>(std::min<uint64_t>(end - offset, 16)));
    if (start.front() == '\0') return 0;
    const size_t blank = start.find(' ');
    if (blank == 0 || blank > kMostDigits || start.find_first_not_of("0123456789") != blank) throw Error{kDamaged};
    const uint64_t length = PaxNumber(start.substr(0, blank));
    // The shortest record has a key of one character and an empty value.
    if (length < blank + 4 || length > end - offset) throw Error{kDamaged};
    return length;
  }

  std::map<std::string, std::string> values_;
};

// What the headers before an entry say of it.
struct TarExtensions {
  PaxFields pax;
  std::optional<std::string> longName;
  std::optional<std::string> longLink;
};

// A name or link target of a GNU header. How long a name may be is for the directory's reader to say.
std::string LongText(RandomSource& source, uint64_t offset, uint64_t size) {
  if (size > kLongestPaxRecord) throw Error{kTextTooLong};
  return UpToZero(source.ReadBytes(offset, static_cast<size_t>(size)));
}

// A name is taken as UTF-8 where it is valid UTF-8: a pax path is so by definition, and the other names are what they
// were on Unix. A pax header may say that its names are bytes of no known code.
void SetName(CentralRecord& record, const TarHeader& tar, const TarExtensions& extensions) {
  const bool isPosix = std::string_view(tar.magic, kPosixMagic.size()) == kPosixMagic;
  if (const auto path = extensions.pax.Get("GNU.sparse.name").value_or(extensions.pax.Get("path").value_or(""));
      !path.empty()) {
    record.name = path;
  } else if (extensions.longName) {
    record.name = *extensions.longName;
  } else {
    if (isPosix && tar.prefix[0]) record.name.append(mw::FieldText(tar.prefix)).append("/");
    record.name += mw::FieldText(tar.name);
  }
  if (extensions.pax.Get("hdrcharset") != "BINARY" && IsValidUtf8(record.name)) {
    record.header.fields.flags |= kFlagUtf8Name;
  }
}

// Gzip writes a name as it is on the system, which today means UTF-8; its format says ISO 8859-1.
std::string GzipNameAsUtf8(const std::string& name) {
  if (IsValidUtf8(name)) return name;
  std::u16string latin1(name.size(), u'\0');
  std::ranges::transform(name, latin1.begin(),
                         [](char byte) { return static_cast<char16_t>(static_cast<uint8_t>(byte)); });
  return Utf16ToUtf8(latin1);
}

CentralRecord TarRecord(const TarHeader& tar, const TarExtensions& extensions, uint64_t size, uint64_t dataOffset,
                        const ForeignArchive& archive) {
  CentralRecord record;
  SetName(record, tar, extensions);
  // A link's target is kept where a reader of the directory can see it; the engine makes no links.
  record.comment = extensions.pax.Get("linkpath").value_or(extensions.longLink.value_or(""));
  record.SetTime(archive.LocalTime(static_cast<int64_t>(Number(tar.modified))));
  record.SetSizes(Narrow(size), Narrow(size));

  CentralHeader& header = record.header;
  const TarRole role = extensions.pax.IsSparse() ? TarRole::NotAFile : RoleOf(tar.type);
  header.fields.crc = static_cast<uint32_t>(Number(tar.checksum));
  if (role == TarRole::NotAFile) header.fields.method = kMethodNotAFile;
  header.externalAttributes = kAttributeArchive;
  if (role == TarRole::Folder || record.name.ends_with('/')) header.externalAttributes |= kAttributeFolder;
  if (!(Number(tar.mode) & kOwnerMayWrite)) header.externalAttributes |= kAttributeReadOnly;
  header.localHeaderOffset = Narrow(dataOffset);
  return record;
}

// The offset behind the blocks that an old GNU sparse header adds to its map.
uint64_t BehindSparseMap(RandomSource& source, const TarHeader& tar, uint64_t offset) {
  constexpr uint64_t kBlock = sizeof(TarHeader);
  if (tar.type != 'S' || !tar.prefix[kGnuSparseGoesOn - offsetof(TarHeader, prefix)]) return offset;
  while (source.ReadBytes(offset, kBlock, kAccessDenied)[kGnuSparseBlockGoesOn]) offset += kBlock;
  return offset + kBlock;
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
  RandomSource& source = archive.Source();
  const uint64_t fileSize = source.Size();
  PaxFields global;
  TarExtensions extensions;
  for (uint64_t offset = 0;;) {
    const auto tar = source.Read<TarHeader>(offset, kAccessDenied);
    if (!tar.name[0] && !tar.linkName[0] && !tar.magic[0]) break;
    const TarRole role = RoleOf(tar.type);
    const uint64_t dataOffset = BehindSparseMap(source, tar, offset + kBlock);
    if (IsEntry(role)) extensions.pax.Under(global, extensions.longName.has_value(), extensions.longLink.has_value());
    const auto paxSize = IsEntry(role) ? extensions.pax.Get("size") : std::nullopt;
    const uint64_t size = paxSize ? PaxNumber(*paxSize) : Number(tar.size);
    // Data that reaches past the end is not there. Its size, rounded up to a block, could even lead back to a header
    // read before, and so list the same entries for ever.
    if (size > fileSize - dataOffset) throw Error{kDamaged};
    if (role == TarRole::LongName) {
      extensions.longName = LongText(source, dataOffset, size);
    } else if (role == TarRole::LongLink) {
      extensions.longLink = LongText(source, dataOffset, size);
    } else if (role == TarRole::Extended) {
      extensions.pax.Read(source, dataOffset, size);
    } else if (role == TarRole::GlobalExtended) {
      global.Read(source, dataOffset, size);
    } else if (IsEntry(role)) {
      directory.Add(TarRecord(tar, extensions, size, dataOffset, archive));
      extensions = {};
    }
    offset = dataOffset + (size + kBlock - 1) / kBlock * kBlock;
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
  bool isUtf8 = false;
  if (gzip.flags & kGzipName) {
    name = UpToZero(source.ReadUpTo(offset, kMaxNameLength));
    if (name.size() >= kMaxNameLength) throw Error{kTextTooLong};
    offset += name.size() + 1;
    name = GzipNameAsUtf8(name);
    isUtf8 = true;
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
  if (isUtf8) record.header.fields.flags |= kFlagUtf8Name;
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
