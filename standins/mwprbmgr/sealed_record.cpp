// Writing and checking the frame of the manager's files.
#include "standins/mwprbmgr/sealed_record.h"

#include <algorithm>
#include <utility>

#include "undo/archive/codecs/crc32.h"

namespace {

uint32_t CrcOf(std::string_view bytes) {
  return ~archive::Crc32Update(bytes.data(), bytes.size(), archive::kCrc32Start);
}

}  // namespace

void SealedWriter::Dword(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>(value >> shift);
}

void SealedWriter::Time(uint64_t time) {
  Dword(static_cast<uint32_t>(time));
  Dword(static_cast<uint32_t>(time >> 32));
}

void SealedWriter::CountedText(std::string_view text) {
  Dword(static_cast<uint32_t>(text.size()));
  bytes_ += text;
}

std::string SealedWriter::Seal() {
  Dword(CrcOf(bytes_));
  return std::move(bytes_);
}

FieldReader Unseal(std::string_view bytes, std::string_view tag) {
  const std::string_view body = bytes.substr(0, bytes.size() - std::min(bytes.size(), sizeof(uint32_t)));
  FieldReader reader(body);
  reader.Require(FieldReader(bytes.substr(body.size())).Dword() == CrcOf(body));
  reader.Require(reader.Take(tag.size()) == tag);
  return reader;
}

uint64_t ReadTime(FieldReader& reader) {
  const uint64_t low = reader.Dword();
  return low | uint64_t{reader.Dword()} << 32;
}
