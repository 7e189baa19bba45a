// What the header parsers read from and write to. Nothing in this folder knows Win32, so that it can be fuzzed.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "undo/archive/codecs/byte_stream.h"
#include "undo/archive/result_code.h"

namespace archive {

static_assert(std::endian::native == std::endian::little, "records are read and written as they lie in memory");

class RandomSource {
 public:
  virtual ~RandomSource() = default;

  virtual uint64_t Size() = 0;

  // The number of bytes read: fewer than `count` at the end, 0 when reading failed.
  virtual size_t ReadAt(uint64_t offset, void* buffer, size_t count) = 0;

  template <class Record>
  std::optional<Record> TryRead(uint64_t offset) {
    Record record;
    return ReadAt(offset, &record, sizeof record) == sizeof record ? std::optional(record) : std::nullopt;
  }

  // Throws `failure` when the record is not all there.
  template <class Record>
  Record Read(uint64_t offset, int16_t failure = kReadFailed) {
    const std::optional<Record> record = TryRead<Record>(offset);
    if (!record) throw Error{failure};
    return *record;
  }

  std::string ReadUpTo(uint64_t offset, size_t count) {
    std::string bytes(count, '\0');
    bytes.resize(count == 0 ? 0 : ReadAt(offset, bytes.data(), count));
    return bytes;
  }

  // Throws `failure` when fewer than `count` bytes are there.
  std::string ReadBytes(uint64_t offset, size_t count, int16_t failure = kReadFailed) {
    std::string bytes = ReadUpTo(offset, count);
    if (bytes.size() != count) throw Error{failure};
    return bytes;
  }
};

template <class Record>
std::string BytesOf(const Record& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

// The text before the first zero byte.
inline std::string UpToZero(std::string_view bytes) { return std::string(bytes.substr(0, bytes.find('\0'))); }

// Writes all the bytes or throws kWriteFailed.
inline void ArchiveWriteBlock(ByteSink& target, std::span<const uint8_t> bytes) {
  if (!bytes.empty() && !target.Write(bytes)) throw Error{kWriteFailed};
}

inline void ArchiveWriteBlock(ByteSink& target, std::string_view bytes) {
  ArchiveWriteBlock(target, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace archive
