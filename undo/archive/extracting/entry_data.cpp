// The method dispatch.
#include "undo/archive/extracting/entry_data.h"

#include <algorithm>
#include <array>
#include <memory>

#include "undo/archive/codecs/compress_reader.h"
#include "undo/archive/codecs/crc32.h"
#include "undo/archive/codecs/explode.h"
#include "undo/archive/codecs/inflate.h"
#include "undo/archive/codecs/unshrink.h"

namespace archive {
namespace {

constexpr uint64_t kNoLimit = UINT64_MAX;

// Takes a decoder's output: counts and checksums it, cuts it at the limit, reports it and writes it.
class EntrySink final : public ByteSink {
 public:
  EntrySink(Reporter& reporter, ByteSink* target, uint64_t limit)
      : reporter_(reporter), target_(target), room_(limit) {}

  bool Write(std::span<const uint8_t> bytes) override {
    if (bytes.size() > room_) {
      bytes = bytes.first(static_cast<size_t>(room_));
      overran_ = true;
    }
    room_ -= bytes.size();
    size_ += bytes.size();
    crc_ = Crc32Update(bytes.data(), bytes.size(), crc_);
    if (target_) ArchiveWriteBlock(*target_, bytes);
    reporter_.Record().itemDone = size_;
    reporter_.Progress();
    reporter_.ArchivePumpMessages();
    reporter_.CheckAbort();
    return true;
  }

  bool Overran() const { return overran_; }
  bool Matches(const EntryFields& fields) const { return ~crc_ == fields.crc && size_ == fields.uncompressedSize; }

 private:
  Reporter& reporter_;
  ByteSink* target_;
  uint64_t room_;
  uint32_t size_ = 0;  // Wraps at 4 GB, as the size in a gzip file does.
  uint32_t crc_ = kCrc32Start;
  bool overran_ = false;
};

void CopyStored(Context& context, EntrySource& source, EntrySink& sink) {
  while (source.Remaining() > 0 && !sink.Overran()) sink.Write({context.input.data(), *source.Read(context.input)});
}

// Drives a decoder of the stream call, and returns how many of the entry's bytes it has left unread.
template <class Decoder>
uint32_t DecodeStream(Context& context, EntrySource& source, EntrySink& sink, Decoder decode, void* workArea) {
  uint32_t offset = 0;
  uint32_t available = 0;
  bool ended = source.Remaining() == 0;
  while (!ended && !sink.Overran()) {
    if (available == 0) {
      offset = 0;
      available = *source.Read(context.input);
    }
    uint32_t consumed = available;
    uint32_t produced = kCodecBlockSize;
    const bool last = source.Remaining() == 0;
    ended = decode(context.input.data(), offset, &consumed, context.output.data(), 0, &produced, workArea, last) != 0;
    offset += consumed;
    available -= consumed;
    sink.Write({context.output.data(), produced});
  }
  return available + source.Remaining();
}

uint32_t InflateEntry(Context& context, EntrySource& source, EntrySink& sink) {
  const auto workArea = std::make_unique_for_overwrite<uint8_t[]>(InflateWorkSize());
  InflateReset(workArea.get());
  return DecodeStream(context, source, sink, Inflate, workArea.get());
}

void ExplodeEntry(Context& context, const CentralRecord& record, EntrySource& source, EntrySink& sink) {
  std::vector<uint8_t> workArea(ExplodeWorkSize());
  ExplodeSetOptions(workArea.data(), record.HasFlag(kFlagOption2), record.HasFlag(kFlagOption1));
  ExplodeReset(workArea.data());
  DecodeStream(context, source, sink, Explode, workArea.data());
}

bool DecodeZipEntry(Context& context, const CentralRecord& record, EntrySource& source, ByteSink* target) {
  const EntryFields& fields = record.header.fields;
  EntrySink sink(context.reporter, target, fields.uncompressedSize);
  switch (fields.method) {
    case kMethodDeflated:
      InflateEntry(context, source, sink);
      break;
    case kMethodImploded:
      // Its output may run over: the format has no end marker, and the padding of the last byte decodes to something.
      ExplodeEntry(context, record, source, sink);
      return sink.Matches(fields);
    case kMethodShrunk: {
      uint32_t crc = kCrc32Start;
      Unshrink(source, sink, source.Remaining(), fields.uncompressedSize, &crc, context.input.data(),
               context.output.data());
      break;
    }
    default:
      CopyStored(context, source, sink);
  }
  return sink.Matches(fields) && !sink.Overran();
}

bool DecodeUnixEntry(Context& context, ArchiveKind kind, const CentralRecord& record, EntrySource& source,
                     ByteSink* target) {
  EntrySink sink(context.reporter, target, kNoLimit);
  if (kind == ArchiveKind::Tar) {
    CopyStored(context, source, sink);
    return true;
  }
  if (kind == ArchiveKind::Gzip) {
    // Unread bytes are further members, without which the output is not the whole file.
    const uint32_t unread = InflateEntry(context, source, sink);
    return unread == 0 && sink.Matches(record.header.fields);
  }
  const int16_t result = CompressRead(source, sink);
  if (result != kCodecOk && result != kCodecInconsistent) throw Error{result};
  return result == kCodecOk;
}

}  // namespace

uint16_t ArchiveMethodCode(uint16_t zipMethod, uint16_t flags) {
  constexpr std::array<uint16_t, 13> kCodeOfMethod = {0, 9, 0, 0, 0, 0, 6, 0, 1, 0, 5, 7, 8};
  if (zipMethod >= kCodeOfMethod.size()) return 0;
  const int deflateVariant = zipMethod == kMethodDeflated ? (flags & (kFlagOption1 | kFlagOption2)) >> 1 : 0;
  return static_cast<uint16_t>(kCodeOfMethod[zipMethod] + deflateVariant);
}

bool CanDecode(ArchiveKind kind, const CentralRecord& record) {
  constexpr uint16_t kMethods[] = {kMethodStored, kMethodShrunk, kMethodImploded, kMethodDeflated};
  return !IsListedOnly(kind) && std::ranges::count(kMethods, uint16_t{record.header.fields.method}) != 0;
}

EntrySource::EntrySource(OpenArchive& archive, const CentralRecord& record)
    : archive_(archive),
      record_(record),
      offset_(record.header.localHeaderOffset),
      remaining_(record.header.fields.compressedSize) {}

bool EntrySource::ReachData() {
  const ArchiveKind kind = archive_.Kind();
  if (IsUnixFormat(kind) || IsListedOnly(kind)) return true;
  if (IsMultiPart(kind)) archive_.Disks().GoToDiskOf(record_);
  LocalHeader local;
  ReadExactly(&local, sizeof local);
  // A catalog does not keep to the signatures of ZIP.
  const bool isCatalog = kind == ArchiveKind::Catalog || kind == ArchiveKind::Catalog3;
  if (!isCatalog && local.signature != kLocalSignature) return false;
  std::string nameAndExtra(size_t{local.fields.nameLength} + local.fields.extraLength, '\0');
  ReadExactly(nameAndExtra.data(), nameAndExtra.size());
  return true;
}

bool EntrySource::ArchiveCheckPassword(const std::string& password) {
  if (!record_.HasFlag(kFlagEncrypted) || IsListedOnly(archive_.Kind())) return true;
  if (password.empty() || remaining_ < kZipCryptHeaderSize) return false;
  keys_ = ZipCryptInitKeys(password.data(), password.size());
  std::array<uint8_t, kZipCryptHeaderSize> header;
  Read(header);
  // An archiver that streams does not know the CRC yet when it writes this header, and takes the time instead.
  const EntryFields& fields = record_.header.fields;
  return header.back() == (record_.HasFlag(kFlagDescriptor) ? uint32_t{fields.time} >> 8 : fields.crc >> 24);
}

std::optional<size_t> EntrySource::Read(std::span<uint8_t> buffer) {
  const size_t count = std::min<size_t>(buffer.size(), remaining_);
  ReadExactly(buffer.data(), count);
  remaining_ -= count;
  if (keys_) ZipCryptDecrypt(*keys_, buffer.data(), count);
  return count;
}

void EntrySource::ReadExactly(void* buffer, size_t count) {
  auto* next = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    const size_t read = archive_.File().ReadAt(offset_, next, count);
    if (read == 0) {
      const bool diskUsedUp = IsMultiPart(archive_.Kind()) && offset_ > 0 && offset_ == archive_.File().Size();
      if (!diskUsedUp) throw Error{kReadFailed};
      archive_.Disks().GoToNextDisk();
      offset_ = 0;
    }
    offset_ += read;
    next += read;
    count -= read;
  }
}

bool ArchiveExtractData(Context& context, ArchiveKind kind, const CentralRecord& record, EntrySource& source,
                        ByteSink* target) {
  return IsUnixFormat(kind) ? DecodeUnixEntry(context, kind, record, source, target)
                            : DecodeZipEntry(context, record, source, target);
}

}  // namespace archive
