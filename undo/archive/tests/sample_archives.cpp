// The writers of the sample archives.
#include "undo/archive/tests/sample_archives.h"

#include <cstdio>

#include "undo/archive/codecs/crc32.h"

namespace samples {
namespace {

std::string U8(size_t value) { return std::string(1, static_cast<char>(value)); }
std::string Zeros(size_t count) { return std::string(count, '\0'); }
std::string Padded(const std::string& text, size_t size) { return text + Zeros(size - text.size()); }
std::string Packed(const Entry& entry) { return entry.packed.value_or(entry.data); }
std::string Sizes(const Entry& entry) { return U32(Packed(entry).size()) + U32(entry.data.size()); }

std::string Crc(const std::string& data) {
  return U32(~archive::Crc32Update(data.data(), data.size(), archive::kCrc32Start));
}

// The 16-bit CRC of LHA, ZOO and ARC.
std::string Crc16(const std::string& data) {
  unsigned crc = 0;
  for (const char byte : data) {
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xA001 : 0);
  }
  return U16(crc);
}

size_t ByteSum(const std::string& bytes) {
  size_t sum = 0;
  for (const char byte : bytes) sum += static_cast<uint8_t>(byte);
  return sum;
}

std::string SharedFields(const Entry& entry) {
  return U16(10) + U16(entry.flags) + U16(entry.method) + U16(kTime) + U16(kDate) + Crc(entry.data) + Sizes(entry) +
         U16(entry.name.size()) + U16(entry.extra.size());
}

std::string LocalPart(const Entry& entry) {
  return "PK\3\4" + SharedFields(entry) + entry.name + entry.extra + Packed(entry);
}

std::string CentralHeader(const Entry& entry, size_t disk, size_t offset) {
  return "PK\1\2" + U16(entry.madeBy) + SharedFields(entry) + U16(entry.comment.size()) + U16(disk) + U16(0) +
         U32(entry.attributes) + U32(offset);
}

std::string CentralText(const Entry& entry) { return entry.name + entry.extra + entry.comment; }

// All the bytes of an archive that is to be cut into disks of `diskSize`.
std::string ZipStream(const Entries& entries, const std::string& comment, std::string body, size_t diskSize) {
  std::string directory;
  for (const Entry& entry : entries) {
    directory += CentralHeader(entry, body.size() / diskSize, body.size() % diskSize) + CentralText(entry);
    body += LocalPart(entry);
  }
  const size_t lastDisk = (body.size() + directory.size()) / diskSize;
  return body + directory + "PK\5\6" + U16(lastDisk) + U16(body.size() / diskSize) + U16(entries.size()) +
         U16(entries.size()) + U32(directory.size()) + U32(body.size() % diskSize) + U16(comment.size()) + comment;
}

// Cuts the bytes into parts, without cutting the last `tail` bytes.
std::vector<std::string> Cut(std::string bytes, size_t partSize, size_t tail) {
  std::vector<std::string> parts;
  while (bytes.size() >= partSize + tail) {
    parts.push_back(bytes.substr(0, partSize));
    bytes.erase(0, partSize);
  }
  parts.push_back(bytes);
  return parts;
}

std::string ArjHeader(const Entry& entry, size_t fileType) {
  const std::string basic = U8(30) + U8(6) + U8(1) + U8(0) + U8(entry.flags) + U8(entry.method) + U8(fileType) + U8(0) +
                            U16(kTime) + U16(kDate) + Sizes(entry) + Crc(entry.data) + Zeros(6) + entry.name + '\0' +
                            entry.comment + '\0';
  return "\x60\xEA" + U16(basic.size()) + basic + Crc(basic) + U16(0);
}

std::string Octal(size_t value, int fieldSize) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%0*o", fieldSize - 1, static_cast<unsigned>(value));
  return Padded(digits, fieldSize);
}

}  // namespace

std::string U16(size_t value) { return U8(value) + U8(value >> 8); }
std::string U32(size_t value) { return U16(value) + U16(value >> 16); }

std::string Zip(const Entries& entries, const std::string& comment, const std::string& prefix) {
  return ZipStream(entries, comment, prefix, SIZE_MAX);
}

std::vector<std::string> SpannedZip(const Entries& entries, size_t diskSize) {
  constexpr size_t kEndRecordSize = 22;
  return Cut(ZipStream(entries, "", "PK\7\10", diskSize), diskSize, kEndRecordSize);
}

std::vector<std::string> Catalog(uint16_t version, const Entries& entries, size_t partSize) {
  const std::string comment = "set";
  std::string catalog =
      "ETCP" + U16(version) + U16(entries.size()) + U16(0) + U16(14 + comment.size()) + U16(comment.size()) + comment;
  std::string texts;
  for (const Entry& entry : entries) texts += CentralText(entry);
  const size_t catalogSize = catalog.size() + 46 * entries.size() + texts.size();
  const size_t firstDisk = version == 3 ? 0 : 1;

  std::string body;
  for (const Entry& entry : entries) {
    const size_t part = body.size() / partSize;
    const size_t offset = body.size() % partSize + (part == 0 ? catalogSize : 0);
    catalog += "ETCP" + CentralHeader(entry, firstDisk + part, offset).substr(4);
    body += LocalPart(entry);
  }
  std::vector<std::string> parts = Cut(body, partSize, 1);
  parts.front().insert(0, catalog + texts);
  return parts;
}

std::string BareDirectory(const Entries& entries) {
  std::string directory;
  for (const Entry& entry : entries) directory += CentralHeader(entry, 0, 0) + CentralText(entry);
  return directory;
}

std::string ShortEndZip(uint16_t version, uint32_t size) {
  return Padded("MHEP", 50) + "TGH3" + U16(version) + U16(0) + U32(size) + Zeros(6);
}

std::string Lha(const Entries& entries) {
  std::string bytes;
  for (const Entry& entry : entries) {
    const size_t slash = entry.name.find('/');
    const std::string name = entry.name.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "" : '\2' + entry.name.substr(0, slash) + '\xFF' + U16(0);
    const std::string header = "-lh0-" + U32(entry.data.size() + folder.size()) + U32(entry.data.size()) + U16(kTime) +
                               U16(kDate) + U8(entry.attributes) + U8(1) + U8(name.size()) + name + Crc16(entry.data) +
                               'M' + U16(folder.size());
    bytes += U8(header.size()) + U8(ByteSum(header)) + header + folder + entry.data;
  }
  return bytes + '\0';
}

std::string Arj(const Entries& entries) {
  std::string bytes = ArjHeader({.name = "SAMPLE.ARJ", .data = "", .comment = "about"}, 2);
  for (const Entry& entry : entries) bytes += ArjHeader(entry, 0) + entry.data;
  return bytes + "\x60\xEA" + U16(0);
}

std::string Zoo(const Entries& entries) {
  constexpr size_t kEntrySize = 51;
  const std::string tag = U32(0xFDC4A7DC);
  std::string bytes = Padded("ZOO 2.10 Archive.\x1A", 20) + tag + U32(34) + U32(0u - 34) + U16(2);
  for (const Entry& entry : entries) {
    const size_t dataOffset = bytes.size() + kEntrySize;
    bytes += tag + U8(1) + U8(0) + U32(dataOffset + entry.data.size()) + U32(dataOffset) + U16(kDate) + U16(kTime) +
             Crc16(entry.data) + Sizes(entry) + U16(1) + U8(entry.flags) + Zeros(7) + Padded(entry.name, 13) +
             entry.data;
  }
  return bytes + Padded(tag, kEntrySize);
}

std::string Cabinet(const Entries& entries) {
  constexpr size_t kFilesOffset = 44;
  std::string files;
  std::string data;
  for (const Entry& entry : entries) {
    files += U32(entry.data.size()) + U32(data.size()) + U16(entry.flags ? 0xFFFD : 0) + U16(kDate) + U16(kTime) +
             U16(entry.attributes) + entry.name + '\0';
    data += entry.data;
  }
  const std::string block = U32(0) + U16(data.size()) + U16(data.size()) + data;
  const size_t blockOffset = kFilesOffset + files.size();
  return "MSCF" + U32(0) + U32(blockOffset + block.size()) + U32(0) + U32(kFilesOffset) + U32(0) + U8(3) + U8(1) +
         U16(1) + U16(entries.size()) + Zeros(6) + U32(blockOffset) + U16(1) + U16(0) + files + block;
}

std::string Arc(const Entries& entries) {
  std::string bytes;
  for (const Entry& entry : entries) {
    bytes += "\x1A\2" + Padded(entry.name, 13) + U32(entry.data.size()) + U16(kDate) + U16(kTime) + Crc16(entry.data) +
             U32(entry.data.size()) + entry.data;
  }
  return bytes + '\x1A' + '\0';
}

std::string Tar(const Entries& entries) {
  constexpr size_t kBlock = 512;
  constexpr size_t kUnixTime = 895408220;  // kDate and kTime, taken as UTC.
  std::string bytes;
  for (const Entry& entry : entries) {
    std::string header = Padded(entry.name, 100) + Octal(0644, 8) + Octal(0, 8) + Octal(0, 8) +
                         Octal(entry.data.size(), 12) + Octal(kUnixTime, 12) + std::string(8, ' ') +
                         U8(entry.method ? entry.method : '0') + Zeros(100) + Padded("ustar", 6) + "00";
    header.replace(148, 7, Octal(ByteSum(header), 7));
    bytes += Padded(header, kBlock) + Padded(entry.data, (entry.data.size() + kBlock - 1) / kBlock * kBlock);
  }
  return bytes + Zeros(2 * kBlock);
}

std::string Gzip(const Entry& entry) {
  size_t flags = entry.flags;
  std::string fields;
  const auto add = [&](const std::string& content, size_t flag, const std::string& field) {
    if (content.empty()) return;
    flags |= flag;
    fields += field;
  };
  add(entry.extra, 0x04, U16(entry.extra.size()) + entry.extra);
  add(entry.name, 0x08, entry.name + '\0');
  add(entry.comment, 0x10, entry.comment + '\0');
  const std::string storedBlock = U8(1) + U16(entry.data.size()) + U16(~entry.data.size()) + entry.data;
  return "\x1F\x8B\x08" + U8(flags) + Zeros(6) + fields + storedBlock + Crc(entry.data) + U32(entry.data.size());
}

}  // namespace samples
