// Reads an entry's data from its archive and runs it through the decoder of its method.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "undo/archive/codecs/zip_crypt.h"
#include "undo/archive/context.h"
#include "undo/archive/open_archive.h"

namespace archive {

// The number by which progress records name a ZIP method.
uint16_t ArchiveMethodCode(uint16_t zipMethod, uint16_t flags);

// Whether the engine has a decoder for the entry.
bool CanDecode(ArchiveKind kind, const CentralRecord& record);

// The stored bytes of one entry, across the disks of a set. A failed or short read throws kReadFailed.
class EntrySource final : public ByteSource {
 public:
  EntrySource(OpenArchive& archive, const CentralRecord& record);

  // Moves to the entry's data. False when there is no local header where the record says.
  bool ReachData();

  // Reads the encryption header, when the entry has one, and decrypts from there on. False for a wrong password.
  bool ArchiveCheckPassword(const std::string& password);

  std::optional<size_t> Read(std::span<uint8_t> buffer) override;

  uint32_t Remaining() const { return remaining_; }

 private:
  void ReadExactly(void* buffer, size_t count);

  OpenArchive& archive_;
  const CentralRecord& record_;
  uint64_t offset_;
  uint32_t remaining_;
  std::optional<ZipCryptKeys> keys_;
};

// Decodes an entry that CanDecode into `target`, or into nothing when that is null, and reports the progress. It writes
// no more than a ZIP entry declares. False when the data is damaged; throws kReadFailed, kWriteFailed or kAborted.
bool ArchiveExtractData(Context& context, ArchiveKind kind, const CentralRecord& record, EntrySource& source,
                        ByteSink* target);

}  // namespace archive
