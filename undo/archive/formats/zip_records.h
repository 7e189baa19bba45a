// The records of a ZIP archive. Every other kind of archive is read through a directory of the same records.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>

namespace archive {

inline constexpr uint32_t kLocalSignature = 0x04034B50;
inline constexpr uint32_t kCentralSignature = 0x02014B50;
inline constexpr uint32_t kEndSignature = 0x06054B50;
inline constexpr uint32_t kDescriptorSignature = 0x08074B50;  // Also the first four bytes of a spanned set.

inline constexpr uint16_t kFlagEncrypted = 0x1;
inline constexpr uint16_t kFlagOption1 = 0x2;  // The two option bits mean something else for each method.
inline constexpr uint16_t kFlagOption2 = 0x4;
inline constexpr uint16_t kFlagDescriptor = 0x8;  // CRC and sizes follow the data; the local header lacks them.
inline constexpr uint16_t kFlagUtf8Name = 0x800;  // The name and the comment are in UTF-8, not in the OEM code page.

inline constexpr uint16_t kMethodStored = 0;
inline constexpr uint16_t kMethodShrunk = 1;
inline constexpr uint16_t kMethodImploded = 6;
inline constexpr uint16_t kMethodDeflated = 8;

inline constexpr uint16_t kVersionDeflate = 20;
inline constexpr uint16_t kInternalText = 0x1;

inline constexpr uint32_t kAttributeReadOnly = 0x01;
inline constexpr uint32_t kAttributeLabel = 0x08;
inline constexpr uint32_t kAttributeFolder = 0x10;
inline constexpr uint32_t kAttributeArchive = 0x20;

// The longest name that the engine stores, or makes a file of.
inline constexpr size_t kMaxNameLength = 260;
inline constexpr uint32_t kMaxEntries = 0xFFFF;

// A local time as archives hold it. A date of 0 stands for any time before 1980.
struct DosTime {
  uint16_t date = 0;
  uint16_t time = 0;

  auto operator<=>(const DosTime&) const = default;
};

inline constexpr unsigned kFirstDosYear = 1980;

// A year below 80 is one from 2000 on, and one from 80 to 99 is in the 1900s. 0 for a year that DOS cannot hold.
constexpr uint16_t ArchiveMakeDosDate(unsigned month, unsigned day, unsigned year) {
  constexpr unsigned kLastDosYear = 2107;
  if (year < 100) year += year < kFirstDosYear % 100 ? 2000 : 1900;
  if (year < kFirstDosYear || year > kLastDosYear) return 0;
  return static_cast<uint16_t>((year - kFirstDosYear) << 9 | month << 5 | day);
}

#pragma pack(push, 1)
// What the local and the central header both say about an entry.
struct EntryFields {
  uint16_t versionNeeded = 0;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t crc = 0;
  uint32_t compressedSize = 0;
  uint32_t uncompressedSize = 0;
  uint16_t nameLength = 0;
  uint16_t extraLength = 0;
};

struct LocalHeader {
  uint32_t signature = kLocalSignature;
  EntryFields fields;
};

struct CentralHeader {
  uint32_t signature = kCentralSignature;
  uint16_t versionMadeBy = 0;  // The high byte names the host system; 0 is DOS.
  EntryFields fields;
  uint16_t commentLength = 0;
  uint16_t diskNumberStart = 0;
  uint16_t internalAttributes = 0;
  uint32_t externalAttributes = 0;
  uint32_t localHeaderOffset = 0;
};

struct EndRecord {
  uint32_t signature = kEndSignature;
  uint16_t thisDisk = 0;
  uint16_t directoryDisk = 0;
  uint16_t entriesOnDisk = 0;
  uint16_t entriesInAll = 0;
  uint32_t directorySize = 0;
  uint32_t directoryOffset = 0;
  uint16_t commentLength = 0;
};
#pragma pack(pop)
static_assert(sizeof(LocalHeader) == 30 && sizeof(CentralHeader) == 46 && sizeof(EndRecord) == 22);

// A central record byte for byte as it is stored: name and comment are in the OEM code page.
struct CentralRecord {
  CentralHeader header;
  std::string name;
  std::string extra;
  std::string comment;

  DosTime Time() const { return {header.fields.date, header.fields.time}; }
  bool HasFlag(uint16_t flag) const { return (header.fields.flags & flag) != 0; }

  // 0 for an entry from another host system, whose attributes mean something else.
  uint32_t DosAttributes() const { return header.versionMadeBy >> 8 == 0 ? header.externalAttributes : 0; }

  void SetTime(DosTime time) {
    header.fields.date = time.date;
    header.fields.time = time.time;
  }

  void SetSizes(uint32_t compressed, uint32_t uncompressed) {
    header.fields.compressedSize = compressed;
    header.fields.uncompressedSize = uncompressed;
  }
};

// The size of the name, extra field and comment that follow a central header.
inline size_t VariableSize(const CentralHeader& header) {
  return size_t{header.fields.nameLength} + header.fields.extraLength + header.commentLength;
}

}  // namespace archive
